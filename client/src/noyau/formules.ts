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

export function sommeHorsAnnulees(fiches: readonly ValeursFiche[], cle: string): number {
  return fiches
    .filter((fiche) => fiche.statut !== STATUT_ANNULE)
    .reduce((total, fiche) => total + nombreOuZero(fiche[cle]), 0);
}

export const compterStatut = (fiches: readonly ValeursFiche[], statut: string): number =>
  fiches.filter((fiche) => fiche.statut === statut).length;
