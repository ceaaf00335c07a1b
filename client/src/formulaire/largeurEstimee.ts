/** Largeur approximative d'un texte en em, pour savoir si un libellé tient dans une demi-colonne. */

const LARGES = new Set(['M', 'W', '@', '#', '%']);
const MAJUSCULES_ACCENTUEES = new Set([...'ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ']);
const ETROITS = new Set([..."il1!.,;:'’|()[]{} "]);
const MI_ETROITS = new Set([...'frtj-/']);

function largeurCaractere(c: string): number {
  if (LARGES.has(c)) return 0.92;
  if ((c >= 'A' && c <= 'Z') || MAJUSCULES_ACCENTUEES.has(c)) return 0.68;
  if (c === 'm' || c === 'w') return 0.78;
  if (ETROITS.has(c)) return 0.32;
  if (MI_ETROITS.has(c)) return 0.42;
  return 0.56;
}

export function estimerLargeur(texte: string): number {
  let total = 0;
  for (const c of texte) total += largeurCaractere(c);
  return Math.round(total * 100) / 100;
}
