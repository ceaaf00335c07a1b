const NON_ASCII = /[\u0080-\uffff]/;

/** Texte comparable sans accents ni casse : « Entrepôt » et « entrepot » se rejoignent. */
export function normaliser(texte: string): string {
  // Un texte ASCII n'a aucun accent : la décomposition, coûteuse, n'y changerait rien.
  const sansAccents = NON_ASCII.test(texte)
    ? texte.normalize('NFD').replace(/[\u0300-\u036f]/g, '')
    : texte;
  return sansAccents.toLowerCase().trim();
}
