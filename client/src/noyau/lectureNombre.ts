/**
 * Lecture d'un nombre écrit à la française : chiffres, espaces (ordinaires ou insécables)
 * entre groupes de trois, une virgule ou un point décimal, un signe. Rien d'autre n'est
 * deviné : « 0x1F », « 1e6 » ou « 1 2 » ne sont pas des nombres.
 */
const NOMBRE_FRANCAIS = /^[+-]?(?:\d{1,3}(?:[ \u00a0\u202f]\d{3})+|\d+)(?:[.,]\d*)?$/;

/** Le nombre écrit, ou null quand le texte (vide compris) n'en est pas un. */
export function lireNombreFrancais(texte: string): number | null {
  const propre = texte.trim();
  if (!NOMBRE_FRANCAIS.test(propre)) return null;
  return Number(propre.replace(/[ \u00a0\u202f]/g, '').replace(',', '.'));
}
