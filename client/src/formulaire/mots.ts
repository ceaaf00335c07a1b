/** Recherches de mots dans les clés et libellés, en ignorant la casse. */

const CARACTERE_MOT = /[A-Za-z0-9_]/;

function estCaractereMot(c: string | undefined): boolean {
  return c !== undefined && CARACTERE_MOT.test(c);
}

/** Le texte contient-il l'un des fragments (sous-chaîne, casse ignorée) ? */
export function contientUnDe(texte: string, fragments: readonly string[]): boolean {
  const bas = texte.toLowerCase();
  return fragments.some((fragment) => bas.includes(fragment));
}

/** Mot entier : seuls les lettres et chiffres ASCII et « _ » comptent comme caractères de mot. */
export function contientMot(texte: string, mot: string): boolean {
  const bas = texte.toLowerCase();
  const cherche = mot.toLowerCase();
  let depart = bas.indexOf(cherche);
  while (depart >= 0) {
    const fin = depart + cherche.length;
    if (!estCaractereMot(bas[depart - 1]) && !estCaractereMot(bas[fin])) return true;
    depart = bas.indexOf(cherche, depart + 1);
  }
  return false;
}

export function contientUnMotDe(texte: string, mots: readonly string[]): boolean {
  return mots.some((mot) => contientMot(texte, mot));
}
