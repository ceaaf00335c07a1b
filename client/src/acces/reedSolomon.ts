/** Codes correcteurs de Reed-Solomon sur GF(256) (polynôme 285, générateur 2), ceux du QR code. */

const EXPOSANTS = new Uint8Array(512);
const LOGARITHMES = new Uint8Array(256);

// Tables construites une fois au chargement ; la seconde moitié des exposants évite un modulo.
{
  let valeur = 1;
  for (let i = 0; i < 255; i += 1) {
    EXPOSANTS[i] = valeur;
    LOGARITHMES[valeur] = i;
    valeur <<= 1;
    if (valeur & 0x100) valeur ^= 285;
  }
  for (let i = 255; i < 512; i += 1) EXPOSANTS[i] = EXPOSANTS[i - 255];
}

function multiplier(a: number, b: number): number {
  if (a === 0 || b === 0) return 0;
  return EXPOSANTS[LOGARITHMES[a] + LOGARITHMES[b]];
}

/** Générateur de degré n, de racines 2⁰ … 2ⁿ⁻¹ ; coefficients du plus haut degré au plus bas, sans le 1 de tête. */
function polynomeGenerateur(degre: number): Uint8Array {
  let coefficients = Uint8Array.of(1);
  for (let i = 0; i < degre; i += 1) {
    const produit = new Uint8Array(coefficients.length + 1);
    for (let j = 0; j < coefficients.length; j += 1) {
      produit[j] ^= coefficients[j];
      produit[j + 1] ^= multiplier(coefficients[j], EXPOSANTS[i]);
    }
    coefficients = produit;
  }
  return coefficients.subarray(1);
}

/** Reste de la division du bloc (multiplié par xⁿ) par le générateur de degré n. */
export function codesCorrecteurs(bloc: Uint8Array, degre: number): Uint8Array {
  const generateur = polynomeGenerateur(degre);
  const reste = new Uint8Array(degre);
  for (const octet of bloc) {
    const facteur = octet ^ reste[0];
    reste.copyWithin(0, 1);
    reste[degre - 1] = 0;
    for (let i = 0; i < degre; i += 1) reste[i] ^= multiplier(generateur[i], facteur);
  }
  return reste;
}
