/** Texte comparable sans accents ni casse : « Entrepôt » et « entrepot » se rejoignent. */
export function normaliser(texte: string): string {
  return texte
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .trim();
}
