/**
 * Largeur qu'un texte d'une ligne ne peut pas dépasser en Roboto (normal, gras ou italique). Un
 * texte sous cette borne tient sur sa ligne sans être mesuré mot par mot par l'écrivain PDF.
 */

/** Chasse des caractères courants, la plus large des quatre graisses, en millièmes d'em. */
const CARACTERES =
  ' !"#$%&\'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\u00a0àâäçéèêëîïôöùûüÿÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸœŒæÆ«»’‘“”–—…€°';
const CHASSES = [
  249, 265, 321, 616, 569, 737, 642, 175, 347, 350, 444, 568, 224, 340, 278, 413, 569, 569, 569,
  569, 569, 569, 569, 569, 569, 569, 264, 240, 509, 563, 523, 487, 898, 664, 632, 653, 657, 569,
  553, 682, 714, 284, 556, 632, 541, 875, 714, 689, 639, 689, 630, 606, 610, 655, 646, 888, 632,
  611, 604, 272, 417, 272, 429, 452, 321, 544, 563, 524, 564, 536, 354, 567, 556, 255, 251, 522,
  255, 877, 557, 571, 563, 569, 354, 517, 334, 557, 497, 752, 503, 490, 503, 339, 249, 339, 681,
  249, 544, 544, 544, 524, 536, 536, 536, 536, 262, 262, 571, 571, 557, 557, 557, 490, 664, 664,
  664, 653, 569, 569, 569, 569, 284, 284, 689, 689, 655, 655, 655, 611, 909, 961, 845, 937, 486,
  486, 216, 219, 381, 385, 657, 781, 709, 569, 383,
];

const CHASSE_PAR_CARACTERE = new Map([...CARACTERES].map((c, i) => [c, CHASSES[i]]));

/** Aucun glyphe de la police n'est plus large que 1,2 em. */
const CHASSE_MAX = 1200;

/** Le crénage n'écarte jamais deux caractères de plus de 0,025 em. */
const CRENAGE_MAX = 25;

/** Borne haute de la largeur en points ; un saut de ligne rend le texte non borné. */
export function largeurTexteMax(texte: string, taillePt: number): number {
  if (texte.includes('\n')) return Number.POSITIVE_INFINITY;
  let milliemes = 0;
  for (const caractere of texte) {
    milliemes += (CHASSE_PAR_CARACTERE.get(caractere) ?? CHASSE_MAX) + CRENAGE_MAX;
  }
  return (milliemes / 1000) * taillePt;
}
