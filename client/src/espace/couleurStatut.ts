/** Couleur du badge d'un statut, d'après les mots que contient sa valeur. */

export type CouleurStatut = 'green' | 'orange' | 'red' | 'gray' | 'blue';

const REGLES: readonly [CouleurStatut, readonly string[]][] = [
  ['green', ['pay', 'valid', 'term', 'actif', 'service', 'confirm']],
  ['orange', ['attent', 'cours', 'bas', 'planif', 'garage', 'suivi']],
  ['red', ['annul', 'rejet', 'retard', 'suspend']],
  ['gray', ['archiv']],
];

export function couleurStatut(valeur: string): CouleurStatut {
  const bas = valeur.toLowerCase();
  return REGLES.find(([, mots]) => mots.some((mot) => bas.includes(mot)))?.[0] ?? 'blue';
}
