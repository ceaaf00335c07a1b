// Client construit dans un dossier temporaire puis servi sur 127.0.0.1 seulement, pour les mesures.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { lancerChromium } from './chromium.mjs';

const ici = dirname(fileURLToPath(import.meta.url));
const dossierClient = resolve(ici, '../client');
const requireClient = createRequire(join(dossierClient, 'package.json'));
const { build } = await import(requireClient.resolve('vite'));
const { default: construirePbkdf2Wasm } = await import('../client/wasm/construire.mjs');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
};

export async function construire() {
  // Le module WebAssembly est construit hors de Vite (npm run wasm) : il doit exister avant.
  construirePbkdf2Wasm();
  const dossier = mkdtempSync(join(tmpdir(), 'bench-espace-'));
  await build({
    root: dossierClient,
    logLevel: 'error',
    build: { outDir: dossier, emptyOutDir: true },
  });
  return dossier;
}

export function servir(dossier) {
  const serveur = createServer((requete, reponse) => {
    const chemin = decodeURIComponent(new URL(requete.url, 'http://x').pathname);
    let fichier = normalize(join(dossier, chemin === '/' ? 'index.html' : chemin));
    if (!fichier.startsWith(dossier)) fichier = join(dossier, 'index.html');
    try {
      if (!statSync(fichier).isFile()) throw new Error('absent');
      reponse.writeHead(200, {
        'content-type': TYPES[extname(fichier)] ?? 'application/octet-stream',
      });
      reponse.end(readFileSync(fichier));
    } catch {
      reponse.writeHead(404);
      reponse.end();
    }
  });
  return new Promise((ok) => serveur.listen(0, '127.0.0.1', () => ok(serveur)));
}

/** Propriétaire créé sur la page ouverte, tableau de bord affiché. */
export async function creerProprietaire(page, pin) {
  await page.getByTestId('champ-identifiant').fill('bench');
  await page.getByTestId('champ-pin').fill(pin);
  await page.getByTestId('bouton-creer-proprietaire').click();
  await page.getByTestId('accueil').waitFor();
}

/**
 * Client construit, servi et ouvert dans Chromium, Propriétaire créé ; `fermer` arrête tout et
 * efface la construction.
 */
export async function ouvrirClientChromium(pin, viewport = { width: 1280, height: 800 }) {
  const dossier = await construire();
  const serveur = await servir(dossier);
  const navigateur = await lancerChromium();
  const fermer = async () => {
    await navigateur.close();
    serveur.close();
    rmSync(dossier, { recursive: true, force: true });
  };
  try {
    const page = await navigateur.newPage({ viewport });
    await page.goto(`http://127.0.0.1:${serveur.address().port}/`);
    await creerProprietaire(page, pin);
    return { page, fermer };
  } catch (erreur) {
    await fermer();
    throw erreur;
  }
}
