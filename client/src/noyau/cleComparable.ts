/** Clé d'une fiche telle que le bureau la compare : « dad-2026-001 » et « DAD-2026-001 » se rejoignent. */
export function cleComparable(valeur: unknown): string {
  return valeur === undefined || valeur === null ? '' : String(valeur).trim().toLowerCase();
}
