/**
 * Attente imposée après des PIN faux répétés pour un même identifiant : 30 s après le cinquième,
 * doublée à chaque nouvel échec jusqu'à 15 minutes. Gardée dans le stockage local pour qu'un
 * rechargement de la page ne la remette pas à zéro.
 */
export const CLE_ATTENTE_PIN = 'tandik-attente-pin-v1';
export const ECHECS_AVANT_ATTENTE = 5;
export const ATTENTE_INITIALE_MS = 30_000;
export const ATTENTE_MAXIMALE_MS = 15 * 60_000;

interface EtatIdentifiant {
  echecs: number;
  jusqua_ms: number;
}

type Etats = Record<string, EtatIdentifiant>;

const cle = (identifiant: string): string => identifiant.trim().toLowerCase();

// Sans stockage local (refusé par le navigateur), l'attente vaut au moins pour cette page.
let sansStockage: Etats = {};

function lire(stockage: Storage | null): Etats {
  if (!stockage) return { ...sansStockage };
  try {
    const valeur: unknown = JSON.parse(stockage.getItem(CLE_ATTENTE_PIN) ?? '{}');
    return valeur !== null && typeof valeur === 'object' && !Array.isArray(valeur)
      ? (valeur as Etats)
      : {};
  } catch {
    return {};
  }
}

function ecrire(stockage: Storage | null, etats: Etats): void {
  sansStockage = etats;
  if (!stockage) return;
  try {
    stockage.setItem(CLE_ATTENTE_PIN, JSON.stringify(etats));
  } catch {
    // Stockage plein ou refusé : l'attente ne vaudra que pour cette page.
  }
}

/** Millisecondes avant le prochain essai permis (0 : essai permis). */
export function attenteRestanteMs(
  stockage: Storage | null,
  identifiant: string,
  maintenant: number,
) {
  const jusqua = Number(lire(stockage)[cle(identifiant)]?.jusqua_ms);
  return Number.isFinite(jusqua) ? Math.max(0, jusqua - maintenant) : 0;
}

/** Compte un PIN faux ; rend l'attente qu'il impose désormais (0 avant le cinquième). */
export function noterEchecPin(
  stockage: Storage | null,
  identifiant: string,
  maintenant: number,
): number {
  const etats = lire(stockage);
  const echecs = (Number(etats[cle(identifiant)]?.echecs) || 0) + 1;
  const attente =
    echecs < ECHECS_AVANT_ATTENTE
      ? 0
      : Math.min(ATTENTE_MAXIMALE_MS, ATTENTE_INITIALE_MS * 2 ** (echecs - ECHECS_AVANT_ATTENTE));
  etats[cle(identifiant)] = { echecs, jusqua_ms: maintenant + attente };
  ecrire(stockage, etats);
  return attente;
}

/** Le bon PIN remet le compteur à zéro. */
export function effacerEchecsPin(stockage: Storage | null, identifiant: string): void {
  const etats = lire(stockage);
  if (!(cle(identifiant) in etats)) return;
  delete etats[cle(identifiant)];
  ecrire(stockage, etats);
}

/** « 0:30 », « 15:00 » : minutes et secondes restantes, arrondies à la seconde supérieure. */
export function texteAttente(ms: number): string {
  const secondes = Math.ceil(ms / 1000);
  return `${Math.floor(secondes / 60)}:${String(secondes % 60).padStart(2, '0')}`;
}

export const messageAttentePin = (ms: number): string =>
  `Trop de codes PIN incorrects pour ce compte. Nouvel essai possible dans ${texteAttente(ms)}.`;
