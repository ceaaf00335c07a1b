/** Total des fiches comptées par module (tableau de bord) ; inconnu tant que rien n'est compté. */
export function totalFiches(comptages: Record<string, number> | null): number | null {
  return comptages && Object.values(comptages).reduce((somme, n) => somme + n, 0);
}
