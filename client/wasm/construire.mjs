// Compile wasm/pbkdf2.c en WebAssembly avec le clang de Debian (cible wasm32, éditeur de liens
// wasm-ld du paquet lld). Rien n'est refait quand le module est plus récent que sa source.
import { execFileSync } from 'node:child_process';
import { existsSync, statSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const source = fileURLToPath(new URL('./pbkdf2.c', import.meta.url));
const sortie = fileURLToPath(new URL('./pbkdf2.wasm', import.meta.url));

// Exportée par défaut : Vitest l'appelle avant les tests (globalSetup).
export default function construirePbkdf2Wasm() {
  if (existsSync(sortie) && statSync(sortie).mtimeMs >= statSync(source).mtimeMs) return;
  try {
    execFileSync(
      'clang',
      [
        '--target=wasm32',
        '-O3',
        '-nostdlib',
        '-Wall',
        '-Wextra',
        '-Werror',
        '-Wl,--no-entry',
        '-Wl,--strip-all',
        '-o',
        sortie,
        source,
      ],
      { stdio: 'inherit' },
    );
  } catch (erreur) {
    throw new Error(
      "Compilation du calcul d'empreintes en WebAssembly impossible : installez les paquets " +
        'Debian clang et lld (« make dependances »).',
      { cause: erreur },
    );
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) construirePbkdf2Wasm();
