/**
 * Texte JSON d'une valeur dont les membres d'objet sont rangés par nom : deux fiches de même
 * contenu donnent le même texte, quel que soit l'ordre dans lequel leurs champs ont été écrits.
 */
export function texteCanonique(valeur: unknown): string {
  return JSON.stringify(valeur, (_cle, v: unknown) =>
    v !== null && typeof v === 'object' && !Array.isArray(v)
      ? Object.fromEntries(Object.entries(v).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)))
      : v,
  );
}
