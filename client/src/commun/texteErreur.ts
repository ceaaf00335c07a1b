/** Texte d'une erreur levée, quelle qu'en soit la forme, pour la ligne de message d'un écran. */
export const texteErreur = (e: unknown): string => (e instanceof Error ? e.message : String(e));
