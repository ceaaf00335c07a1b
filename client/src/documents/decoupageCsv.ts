/** Lecture du dialecte CSV : guillemets, séparateur « ; » ou « , », fins de ligne Windows ou Unix. */

export function decouperLigneCsv(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let cellule = '';
  let entreGuillemets = false;
  for (let i = 0; i < ligne.length; i++) {
    const c = ligne[i];
    if (entreGuillemets) {
      if (c === '"' && ligne[i + 1] === '"') {
        cellule += '"';
        i++;
      } else if (c === '"') entreGuillemets = false;
      else cellule += c;
    } else if (c === '"') entreGuillemets = true;
    else if (c === separateur) {
      cellules.push(cellule.trim());
      cellule = '';
    } else cellule += c;
  }
  cellules.push(cellule.trim());
  return cellules;
}

/**
 * Lignes logiques d'un fichier : un saut de ligne entre guillemets appartient à la cellule (un
 * tableur l'écrit ainsi pour un texte sur plusieurs lignes) ; les lignes blanches tombent.
 */
export function lignesCsv(texte: string): string[] {
  const lignes: string[] = [];
  let debut = 0;
  let entreGuillemets = false;
  for (let i = 0; i <= texte.length; i++) {
    const c = texte[i];
    if (c === '"') entreGuillemets = !entreGuillemets;
    else if (i === texte.length || (c === '\n' && !entreGuillemets)) {
      const fin = i > debut && texte[i - 1] === '\r' ? i - 1 : i;
      lignes.push(texte.slice(debut, fin));
      debut = i + 1;
    }
  }
  return lignes.filter((l) => l.trim() !== '');
}

/** UTF-8 d'abord ; un fichier enregistré en « CSV Windows » (Windows-1252) est relu comme tel. */
export function decoderCsv(octets: Uint8Array): string {
  let texte: string;
  try {
    texte = new TextDecoder('utf-8', { fatal: true }).decode(octets);
  } catch {
    texte = new TextDecoder('windows-1252').decode(octets);
  }
  return texte.replace(/^\uFEFF/, '');
}
