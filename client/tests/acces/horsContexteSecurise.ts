/**
 * Page servie en HTTP sur le réseau local, hors contexte sécurisé : ni crypto.subtle ni
 * randomUUID, seul getRandomValues reste. Le module WebAssembly est lu sur le disque à la
 * place du serveur qui le livre à la page. À défaire par vi.unstubAllGlobals().
 */
import { readFile } from 'node:fs/promises';
import { vi } from 'vitest';

export const servirDepuisLeDisque = async (url: string | URL | Request) =>
  new Response(await readFile(new URL(String(url))));

export function simulerPageHorsContexteSecurise(): void {
  const reel = globalThis.crypto;
  vi.stubGlobal('crypto', {
    getRandomValues: <T extends ArrayBufferView>(tableau: T) => reel.getRandomValues(tableau),
  });
  vi.stubGlobal('fetch', vi.fn(servirDepuisLeDisque));
}
