import type { ValeursFiche } from './definitions';

/** Statut qu'aucun formulaire ne propose mais qu'un import peut apporter : exclu des sommes. */
export const STATUT_ANNULE = 'Annulée';

/** Lecture numérique des formules : vide, absent ou texte valent 0. */
export function nombreOuZero(valeur: unknown): number {
  const nombre = Number(valeur);
  return Number.isNaN(nombre) ? 0 : nombre;
}

export const differencePlancher = (valeurs: ValeursFiche, de: string, moins: string): number =>
  Math.max(0, nombreOuZero(valeurs[de]) - nombreOuZero(valeurs[moins]));

export const produitPlancher = (valeurs: ValeursFiche, a: string, b: string): number =>
  Math.max(0, nombreOuZero(valeurs[a]) * nombreOuZero(valeurs[b]));

// Boucles simples : ces sommes parcourent toute la liste affichée à chaque changement.
export function sommeHorsAnnulees(fiches: readonly ValeursFiche[], cle: string): number {
  let total = 0;
  for (const fiche of fiches) if (fiche.statut !== STATUT_ANNULE) total += nombreOuZero(fiche[cle]);
  return total;
}

export function compterStatut(fiches: readonly ValeursFiche[], statut: string): number {
  let nombre = 0;
  for (const fiche of fiches) if (fiche.statut === statut) nombre++;
  return nombre;
}
