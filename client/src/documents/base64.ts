/** Conversions Base64 par tranches : un gros PDF ou une sauvegarde ne bloque pas une seule étape géante. */
const TRANCHE = 32768;

export function octetsVersBase64(octets: Uint8Array): string {
  let binaire = '';
  for (let debut = 0; debut < octets.length; debut += TRANCHE) {
    binaire += String.fromCharCode(...octets.subarray(debut, debut + TRANCHE));
  }
  return btoa(binaire);
}

export const texteVersBase64 = (texte: string) => octetsVersBase64(new TextEncoder().encode(texte));

export function base64VersOctets(base64: string): Uint8Array {
  const binaire = atob(base64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}
