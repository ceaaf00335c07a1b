/** Empreintes des codes PIN et mots de passe : seul le dérivé PBKDF2 est conservé, jamais le secret. */
import { deriverPbkdf2Wasm } from './pbkdf2Wasm';

export const ITERATIONS_EMPREINTE = 600_000;

export function octetsVersHex(octets: Uint8Array): string {
  let hex = '';
  for (const octet of octets) hex += octet.toString(16).padStart(2, '0');
  return hex;
}

export function hexVersOctets(hex: string): Uint8Array {
  const octets = new Uint8Array(Math.floor(hex.length / 2));
  for (let i = 0; i < octets.length; i += 1) {
    octets[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  }
  return octets;
}

export function genererSelHex(n = 16): string {
  return octetsVersHex(crypto.getRandomValues(new Uint8Array(n)));
}

/**
 * PBKDF2-HMAC-SHA-256 par l'interface cryptographique asynchrone de la plateforme :
 * le calcul ne bloque pas l'écran pendant les 600 000 tours. Une page servie en HTTP sur
 * le réseau local n'est pas un contexte sécurisé et n'a pas crypto.subtle : le calcul passe
 * alors par le module WebAssembly, par tranches qui rendent la main à l'écran et font avancer
 * surProgression (fraction de 0 à 1, toujours terminée par 1).
 */
export async function deriverEmpreinte(
  secret: string,
  selHex: string,
  iterations = ITERATIONS_EMPREINTE,
  surProgression?: (fraction: number) => void,
): Promise<string> {
  const secretOctets = new TextEncoder().encode(secret);
  const sel = hexVersOctets(selHex);
  let derive: Uint8Array;
  if (globalThis.crypto.subtle) {
    const cle = await crypto.subtle.importKey('raw', secretOctets, 'PBKDF2', false, ['deriveBits']);
    const bits = await crypto.subtle.deriveBits(
      { name: 'PBKDF2', hash: 'SHA-256', salt: sel as BufferSource, iterations },
      cle,
      256,
    );
    derive = new Uint8Array(bits);
  } else {
    derive = await deriverPbkdf2Wasm(secretOctets, sel, iterations, surProgression);
  }
  surProgression?.(1);
  return octetsVersHex(derive);
}
