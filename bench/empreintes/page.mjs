// Page de mesure : la dérivation du client telle quelle, et le PBKDF2 en pur JavaScript pour mémoire.
import { pbkdf2Async } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';
import {
  deriverEmpreinte,
  hexVersOctets,
  ITERATIONS_EMPREINTE,
  octetsVersHex,
} from '../../client/src/acces/empreinte';

async function purJavaScript(secret, selHex) {
  const derive = await pbkdf2Async(
    sha256,
    new TextEncoder().encode(secret),
    hexVersOctets(selHex),
    {
      c: ITERATIONS_EMPREINTE,
      dkLen: 32,
      asyncTick: 20,
    },
  );
  return octetsVersHex(derive);
}

Object.assign(window, {
  mesurer: async (facon, secret, selHex) => {
    const debut = performance.now();
    const empreinte = await (facon === 'client' ? deriverEmpreinte : purJavaScript)(secret, selHex);
    return { duree: performance.now() - debut, empreinte };
  },
});
