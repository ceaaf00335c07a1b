/**
 * QR code (ISO/IEC 18004) dessiné par le client lui-même, sans service ni bibliothèque :
 * mode octet, correction L, versions 1 à 8, masque 0, zone de silence de quatre modules.
 */
import { codesCorrecteurs } from './reedSolomon';

interface VersionQr {
  codesDonnees: number;
  correcteursParBloc: number;
  blocs: number;
  centresAlignement: number[];
}

const VERSIONS: VersionQr[] = [
  { codesDonnees: 19, correcteursParBloc: 7, blocs: 1, centresAlignement: [] },
  { codesDonnees: 34, correcteursParBloc: 10, blocs: 1, centresAlignement: [6, 18] },
  { codesDonnees: 55, correcteursParBloc: 15, blocs: 1, centresAlignement: [6, 22] },
  { codesDonnees: 80, correcteursParBloc: 20, blocs: 1, centresAlignement: [6, 26] },
  { codesDonnees: 108, correcteursParBloc: 26, blocs: 1, centresAlignement: [6, 30] },
  { codesDonnees: 136, correcteursParBloc: 18, blocs: 2, centresAlignement: [6, 34] },
  { codesDonnees: 156, correcteursParBloc: 20, blocs: 2, centresAlignement: [6, 22, 38] },
  { codesDonnees: 194, correcteursParBloc: 24, blocs: 2, centresAlignement: [6, 24, 42] },
];

/** Format pour la correction L et le masque 0, déjà masqué. */
const FORMAT_L_MASQUE_0 = 30660;
const INFORMATION_VERSION: Record<number, number> = { 7: 31892, 8: 34236 };
const ZONE_SILENCE = 4;

/**
 * Octets UTF-8 du texte, coupés à la capacité de la version 8 sans jamais couper un caractère :
 * une séquence UTF-8 tronquée ferait lire tout le texte dans un autre jeu de caractères.
 */
function octetsAEncoder(texte: string): Uint8Array {
  const octets = new TextEncoder().encode(texte);
  const capacite = VERSIONS[VERSIONS.length - 1].codesDonnees - 2;
  if (octets.length <= capacite) return octets;
  let fin = capacite;
  while (fin > 0 && (octets[fin] & 0xc0) === 0x80) fin -= 1;
  return octets.subarray(0, fin);
}

function choisirVersion(nombreOctets: number): number {
  const indice = VERSIONS.findIndex((v) => v.codesDonnees >= nombreOctets + 2);
  return indice === -1 ? VERSIONS.length : indice + 1;
}

/** Mode octet, compte, données, terminateur puis octets de remplissage 236 et 17. */
function codesDeDonnees(octets: Uint8Array, codesDonnees: number): Uint8Array {
  const bits: number[] = [];
  const ajouter = (valeur: number, longueur: number) => {
    for (let i = longueur - 1; i >= 0; i -= 1) bits.push((valeur >>> i) & 1);
  };
  ajouter(0b0100, 4);
  ajouter(octets.length, 8);
  for (const octet of octets) ajouter(octet, 8);
  const capaciteBits = 8 * codesDonnees;
  for (let i = 0; i < 4 && bits.length < capaciteBits; i += 1) bits.push(0);
  while (bits.length % 8 !== 0) bits.push(0);
  const codes = new Uint8Array(codesDonnees);
  let n = 0;
  for (; n < bits.length / 8; n += 1) {
    for (let i = 0; i < 8; i += 1) codes[n] = (codes[n] << 1) | bits[8 * n + i];
  }
  for (let pad = 0; n < codesDonnees; n += 1, pad += 1) codes[n] = pad % 2 === 0 ? 236 : 17;
  return codes;
}

/** Blocs de données avec leurs codes correcteurs, entrelacés. */
function codesEntrelaces(donnees: Uint8Array, version: VersionQr): number[] {
  const longueurBloc = donnees.length / version.blocs;
  const blocs = Array.from({ length: version.blocs }, (_, i) =>
    donnees.subarray(i * longueurBloc, (i + 1) * longueurBloc),
  );
  const correcteurs = blocs.map((bloc) => codesCorrecteurs(bloc, version.correcteursParBloc));
  const entrelaces: number[] = [];
  for (const groupe of [blocs, correcteurs]) {
    for (let i = 0; i < groupe[0].length; i += 1) {
      for (const bloc of groupe) entrelaces.push(bloc[i]);
    }
  }
  return entrelaces;
}

class Matrice {
  readonly sombre: boolean[][];
  readonly fonction: boolean[][];

  constructor(readonly taille: number) {
    const grille = () =>
      Array.from({ length: taille }, () => new Array<boolean>(taille).fill(false));
    this.sombre = grille();
    this.fonction = grille();
  }

  poserFonction(ligne: number, colonne: number, sombre: boolean): void {
    if (ligne < 0 || colonne < 0 || ligne >= this.taille || colonne >= this.taille) return;
    this.sombre[ligne][colonne] = sombre;
    this.fonction[ligne][colonne] = true;
  }
}

function dessinerMotifsFixes(m: Matrice, numeroVersion: number): void {
  const s = m.taille;
  // Repères de position et leurs séparateurs, rognés au bord de la matrice.
  for (const [haut, gauche] of [
    [0, 0],
    [0, s - 7],
    [s - 7, 0],
  ]) {
    for (let dl = -1; dl <= 7; dl += 1) {
      for (let dc = -1; dc <= 7; dc += 1) {
        const anneau = (dl === 0 || dl === 6) && dc >= 0 && dc <= 6;
        const cote = (dc === 0 || dc === 6) && dl >= 0 && dl <= 6;
        const centre = dl >= 2 && dl <= 4 && dc >= 2 && dc <= 4;
        m.poserFonction(haut + dl, gauche + dc, anneau || cote || centre);
      }
    }
  }
  for (let i = 8; i <= s - 9; i += 1) {
    m.poserFonction(6, i, i % 2 === 0);
    m.poserFonction(i, 6, i % 2 === 0);
  }
  const centres = VERSIONS[numeroVersion - 1].centresAlignement;
  for (const l of centres) {
    for (const c of centres) {
      const surRepere =
        (l === 6 && c === 6) || (l === 6 && c === s - 7) || (l === s - 7 && c === 6);
      if (surRepere) continue;
      for (let dl = -2; dl <= 2; dl += 1) {
        for (let dc = -2; dc <= 2; dc += 1) {
          m.poserFonction(l + dl, c + dc, Math.max(Math.abs(dl), Math.abs(dc)) !== 1);
        }
      }
    }
  }
  // Zones du format réservées ici, écrites après le masque.
  for (let i = 0; i <= 8; i += 1) {
    if (i === 6) continue;
    m.poserFonction(8, i, false);
    m.poserFonction(i, 8, false);
  }
  for (let i = s - 8; i < s; i += 1) {
    m.poserFonction(8, i, false);
    m.poserFonction(i, 8, false);
  }
  m.poserFonction(s - 8, 8, true);
  const informationVersion = INFORMATION_VERSION[numeroVersion];
  if (informationVersion !== undefined) {
    for (let i = 0; i < 18; i += 1) {
      const bit = ((informationVersion >>> i) & 1) === 1;
      m.poserFonction(Math.floor(i / 3), s - 11 + (i % 3), bit);
      m.poserFonction(s - 11 + (i % 3), Math.floor(i / 3), bit);
    }
  }
}

/** Placement en zigzag par paires de colonnes depuis la droite, puis masque 0 sur les seules données. */
function placerDonnees(m: Matrice, codes: number[]): void {
  const s = m.taille;
  let indiceBit = 0;
  let montee = true;
  for (let droite = s - 1; droite >= 1; droite -= 2) {
    if (droite === 6) droite = 5;
    for (let pas = 0; pas < s; pas += 1) {
      const ligne = montee ? s - 1 - pas : pas;
      for (const colonne of [droite, droite - 1]) {
        if (m.fonction[ligne][colonne]) continue;
        const octet = codes[indiceBit >>> 3];
        const bit = octet !== undefined && ((octet >>> (7 - (indiceBit & 7))) & 1) === 1;
        indiceBit += 1;
        m.sombre[ligne][colonne] = bit !== ((ligne + colonne) % 2 === 0);
      }
    }
    montee = !montee;
  }
}

function ecrireFormat(m: Matrice): void {
  const s = m.taille;
  for (let i = 0; i < 15; i += 1) {
    const bit = ((FORMAT_L_MASQUE_0 >>> i) & 1) === 1;
    if (i < 6) m.poserFonction(i, 8, bit);
    else if (i < 8) m.poserFonction(i + 1, 8, bit);
    else m.poserFonction(s - 15 + i, 8, bit);
    if (i < 8) m.poserFonction(8, s - 1 - i, bit);
    else if (i === 8) m.poserFonction(8, 7, bit);
    else m.poserFonction(8, 14 - i, bit);
  }
}

function matriceQr(texte: string): Matrice {
  const octets = octetsAEncoder(texte);
  const numeroVersion = choisirVersion(octets.length);
  const version = VERSIONS[numeroVersion - 1];
  const m = new Matrice(4 * numeroVersion + 17);
  dessinerMotifsFixes(m, numeroVersion);
  placerDonnees(m, codesEntrelaces(codesDeDonnees(octets, version.codesDonnees), version));
  ecrireFormat(m);
  return m;
}

/** QR code du texte, en image SVG dans une URL de données ; ne lève jamais d'erreur. */
export function qrCodeSvg(texte: string, taille = 220): string {
  const m = matriceQr(texte);
  const cote = m.taille + 2 * ZONE_SILENCE;
  let trace = '';
  m.sombre.forEach((ligne, r) =>
    ligne.forEach((sombre, c) => {
      if (sombre) trace += `M${c + ZONE_SILENCE},${r + ZONE_SILENCE}h1v1h-1z`;
    }),
  );
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${taille}" height="${taille}" viewBox="0 0 ${cote} ${cote}">` +
    `<rect width="100%" height="100%" fill="#FFFFFF"/><path fill="#111318" d="${trace}"/></svg>`;
  return `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
}
