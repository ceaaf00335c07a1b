/**
 * Une valeur qui commence comme une formule (« =LIEN_HYPERTEXTE(…) », « @… », « +…(… ») serait
 * exécutée par le tableur qui ouvre le CSV : elle part précédée d'une apostrophe et revient
 * intacte à l'import. Nombres et numéros de téléphone (« -5000 », « +242 06 512 40 17 ») restent nus.
 */
const DEBUT_DE_FORMULE = /^'*[=@\t\r]|^'*[+-]/;
const NOMBRE_OU_TELEPHONE = /^[+-][\d\s.,()/+-]*$/;

const aProteger = (texte: string) =>
  DEBUT_DE_FORMULE.test(texte) && !NOMBRE_OU_TELEPHONE.test(texte);

export const protegerFormule = (texte: string) => (aProteger(texte) ? `'${texte}` : texte);

export const retablirFormule = (texte: string) =>
  texte.startsWith("'") && aProteger(texte.slice(1)) ? texte.slice(1) : texte;
