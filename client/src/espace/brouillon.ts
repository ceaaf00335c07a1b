/** Brouillon d'une création en cours, gardé sur l'appareil pour survivre à « Abandonner ». */
import { stockageLocal } from '../commun/stockageNavigateur';

export const cleBrouillon = (moduleId: string, formation: boolean): string =>
  `tandik-draft-${moduleId}-${formation ? 'form' : 'op'}`;

export function lireBrouillon(moduleId: string, formation: boolean): Record<string, unknown> {
  try {
    const texte = stockageLocal()?.getItem(cleBrouillon(moduleId, formation));
    const valeur: unknown = texte ? JSON.parse(texte) : null;
    return valeur && typeof valeur === 'object' && !Array.isArray(valeur)
      ? (valeur as Record<string, unknown>)
      : {};
  } catch {
    return {};
  }
}

export function ecrireBrouillon(
  moduleId: string,
  formation: boolean,
  valeurs: Record<string, unknown>,
): void {
  try {
    stockageLocal()?.setItem(cleBrouillon(moduleId, formation), JSON.stringify(valeurs));
  } catch {
    // Stockage plein ou refusé : la saisie continue, seul le brouillon manque.
  }
}

export function effacerBrouillon(moduleId: string, formation: boolean): void {
  try {
    stockageLocal()?.removeItem(cleBrouillon(moduleId, formation));
  } catch {
    // Rien à faire : un brouillon resté sera simplement repris.
  }
}
