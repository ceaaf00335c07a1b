/** Texte d'une valeur de fiche : rien pour une valeur absente, sa forme texte sinon. */
export const texteValeur = (valeur: unknown): string =>
  valeur === undefined || valeur === null ? '' : String(valeur);

/** Même texte, sans les blancs de bord : pour comparer ou nommer ce que la saisie a laissé. */
export const texteValeurRogne = (valeur: unknown): string => texteValeur(valeur).trim();
