/** Total des fiches comptées par module (tableau de bord). */
export function totalFiches(comptages: Record<string, number>): number {
  return Object.values(comptages).reduce((somme, n) => somme + n, 0);
}
