/**
 * Saisie en cours au moment d'un verrouillage (manuel ou automatique) : gardée sur l'appareil,
 * elle est rouverte, toujours à enregistrer, quand le même compte déverrouille.
 */
import { stockageLocal } from '../commun/stockageNavigateur';

export const CLE_SAISIE_INTERROMPUE = 'tandik-saisie-verrouillee-v1';

export interface SaisieInterrompue {
  compteId: string;
  moduleId: string;
  formation: boolean;
  editionId: string | null;
  versionBase: number | undefined;
  valeurs: Record<string, unknown>;
}

export function retenirSaisie(saisie: SaisieInterrompue): void {
  try {
    stockageLocal()?.setItem(CLE_SAISIE_INTERROMPUE, JSON.stringify(saisie));
  } catch {
    // Stockage refusé : la saisie ne pourra pas être rouverte.
  }
}

/** La saisie gardée pour ce compte, si elle existe (sans la retirer). */
export function saisieDuCompte(compteId: string): SaisieInterrompue | null {
  try {
    const texte = stockageLocal()?.getItem(CLE_SAISIE_INTERROMPUE);
    const saisie = texte ? (JSON.parse(texte) as Partial<SaisieInterrompue>) : null;
    if (
      !saisie ||
      saisie.compteId !== compteId ||
      typeof saisie.moduleId !== 'string' ||
      !saisie.valeurs ||
      typeof saisie.valeurs !== 'object'
    )
      return null;
    return {
      compteId,
      moduleId: saisie.moduleId,
      formation: saisie.formation === true,
      editionId: typeof saisie.editionId === 'string' ? saisie.editionId : null,
      versionBase: typeof saisie.versionBase === 'number' ? saisie.versionBase : undefined,
      valeurs: saisie.valeurs,
    };
  } catch {
    return null;
  }
}

export function oublierSaisie(): void {
  try {
    stockageLocal()?.removeItem(CLE_SAISIE_INTERROMPUE);
  } catch {
    // Rien à faire : elle serait rouverte une fois de trop.
  }
}
