/** Lecture du dialecte CSV : guillemets, séparateur « ; » ou « , », fins de ligne Windows ou Unix. */

export interface LigneCsv {
  /** Ligne du fichier où l'enregistrement commence (l'en-tête est la ligne 1). */
  numero: number;
  cellules: string[];
}

interface Balayage {
  lignes: LigneCsv[];
  /** Faux quand un guillemet n'est jamais refermé ou qu'un texte suit un guillemet fermant. */
  coherent: boolean;
}

/**
 * Un guillemet n'ouvre une cellule citée qu'au début de la cellule (« Ecran 24" » reste un
 * texte) ; entre guillemets, un saut de ligne appartient à la cellule, comme un tableur l'écrit.
 * Les lignes blanches tombent ; chaque cellule est rognée.
 */
function balayer(texte: string, separateur: string): Balayage {
  const lignes: LigneCsv[] = [];
  let cellules: string[] = [];
  let cellule = '';
  let etat: 'debut' | 'nue' | 'citee' | 'refermee' = 'debut';
  let numero = 1;
  let debutLigne = 1;
  let remplie = false;
  const finirCellule = () => {
    cellules.push(cellule.trim());
    cellule = '';
    etat = 'debut';
  };
  const finirLigne = () => {
    finirCellule();
    if (remplie) lignes.push({ numero: debutLigne, cellules });
    cellules = [];
    remplie = false;
  };
  for (let i = 0; i < texte.length; i++) {
    const c = texte[i];
    if (etat === 'citee') {
      if (c === '"' && texte[i + 1] === '"') {
        cellule += '"';
        i++;
      } else if (c === '"') etat = 'refermee';
      else {
        cellule += c;
        if (c === '\n') numero++;
      }
    } else if (c === '\n') {
      finirLigne();
      numero++;
      debutLigne = numero;
    } else if (c === separateur) {
      remplie = true;
      finirCellule();
    } else if (/\s/.test(c)) {
      if (etat === 'nue') cellule += c;
    } else if (etat === 'refermee') {
      return { lignes, coherent: false };
    } else {
      remplie = true;
      if (c === '"' && etat === 'debut') etat = 'citee';
      else {
        etat = 'nue';
        cellule += c;
      }
    }
  }
  if (etat === 'citee') return { lignes, coherent: false };
  finirLigne();
  return { lignes, coherent: true };
}

/** Cellules d'une seule ligne ; mal citée, elle est coupée à chaque séparateur, guillemets gardés. */
export function decouperLigneCsv(ligne: string, separateur: string): string[] {
  const { lignes, coherent } = balayer(ligne, separateur);
  if (!coherent) return ligne.split(separateur).map((cellule) => cellule.trim());
  return lignes[0]?.cellules ?? [''];
}

/**
 * Enregistrements d'un fichier, en-tête compris. Le séparateur est « ; » quand la première ligne
 * non blanche en porte un. Un guillemet mal placé ne doit pas avaler les lignes suivantes : le
 * fichier est alors relu ligne par ligne.
 */
export function lireLignesCsv(texte: string): LigneCsv[] {
  const premiere = texte.split('\n').find((ligne) => ligne.trim() !== '') ?? '';
  const separateur = premiere.includes(';') ? ';' : ',';
  const entier = balayer(texte, separateur);
  if (entier.coherent) return entier.lignes;
  return texte
    .split('\n')
    .flatMap((ligne, i) =>
      ligne.trim() === '' ? [] : [{ numero: i + 1, cellules: decouperLigneCsv(ligne, separateur) }],
    );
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
