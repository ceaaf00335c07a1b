// Durée d'une dérivation de 600 000 tours dans Chromium sans tête : par WebCrypto (page en
// contexte sécurisé, http://127.0.0.1), par le module WebAssembly (même page ouverte sous un
// nom hors contexte sécurisé, comme un téléphone sur le réseau local), et en pur JavaScript.
// Lancement : node bench/empreintes/executer.mjs (depuis la racine du dépôt).
import { createHash } from 'node:crypto';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import construirePbkdf2Wasm from '../../client/wasm/construire.mjs';
import { lancerChromium } from '../chromium.mjs';
import { servir } from '../client.mjs';

const ici = dirname(fileURLToPath(import.meta.url));
const dossierClient = resolve(ici, '../../client');
const requireClient = createRequire(join(dossierClient, 'package.json'));
const { build } = await import(requireClient.resolve('vite'));

const NOM_NON_SECURISE = 'bureau.test';
const SECRET = '482913';
const SEL = createHash('sha256').update('sel de mesure').digest('hex').slice(0, 32);
const ESSAIS = 5;

async function construirePage() {
  construirePbkdf2Wasm();
  const dossier = mkdtempSync(join(tmpdir(), 'bench-empreintes-'));
  await build({
    root: dossierClient,
    configFile: false,
    logLevel: 'error',
    resolve: { alias: { '@noble/hashes': join(dossierClient, 'node_modules/@noble/hashes') } },
    build: {
      outDir: dossier,
      emptyOutDir: true,
      assetsInlineLimit: 0,
      modulePreload: false,
      rollupOptions: {
        input: join(ici, 'page.mjs'),
        output: { entryFileNames: 'page.js' },
      },
    },
  });
  writeFileSync(
    join(dossier, 'index.html'),
    '<!doctype html><meta charset="utf-8"><title>Mesure</title><script type="module" src="./page.js"></script>',
  );
  return dossier;
}

function calculer(onglet, facon) {
  return onglet.evaluate(([f, s, sel]) => window.mesurer(f, s, sel), [facon, SECRET, SEL]);
}

/**
 * Premier calcul de chaque façon (module chargé compris), puis des essais alternés : sur une
 * machine partagée, la charge varie d'une seconde à l'autre, et chaque façon la subit tour à tour.
 * Le meilleur et la médiane des essais.
 */
async function mesurerEnAlternance(facons) {
  const resultats = [];
  for (const [onglet, facon] of facons) {
    const premier = await calculer(onglet, facon);
    resultats.push({ premier: premier.duree, empreinte: premier.empreinte, durees: [] });
  }
  for (let i = 0; i < ESSAIS; i++) {
    for (const [n, [onglet, facon]] of facons.entries()) {
      resultats[n].durees.push((await calculer(onglet, facon)).duree);
    }
  }
  return resultats.map(({ premier, empreinte, durees }) => {
    durees.sort((a, b) => a - b);
    return { premier, empreinte, meilleur: durees[0], mediane: durees[Math.floor(ESSAIS / 2)] };
  });
}

async function ouvrir(navigateur, adresse) {
  const onglet = await navigateur.newPage();
  await onglet.goto(adresse);
  await onglet.waitForFunction(() => 'mesurer' in window);
  return onglet;
}

const dossier = await construirePage();
const serveur = await servir(dossier);
const port = serveur.address().port;
const navigateur = await lancerChromium([
  `--host-resolver-rules=MAP ${NOM_NON_SECURISE} 127.0.0.1`,
]);
try {
  const securise = await ouvrir(navigateur, `http://127.0.0.1:${port}/`);
  const horsContexte = await ouvrir(navigateur, `http://${NOM_NON_SECURISE}:${port}/`);
  const contextes = await Promise.all(
    [securise, horsContexte].map((o) => o.evaluate(() => Boolean(globalThis.crypto.subtle))),
  );
  if (!contextes[0] || contextes[1]) {
    throw new Error(
      `Contextes inattendus : crypto.subtle ${contextes[0] ? 'présent' : 'absent'} sur 127.0.0.1, ` +
        `${contextes[1] ? 'présent' : 'absent'} sur ${NOM_NON_SECURISE}.`,
    );
  }
  const [webCrypto, wasm, javascript] = await mesurerEnAlternance([
    [securise, 'client'],
    [horsContexte, 'client'],
    [horsContexte, 'javascript'],
  ]);
  for (const [nom, m] of [
    ['WebAssembly', wasm],
    ['pur JavaScript', javascript],
  ]) {
    if (m.empreinte !== webCrypto.empreinte) {
      throw new Error(`Empreinte ${nom} différente de celle de WebCrypto.`);
    }
  }

  const ms = (v) => `${Math.round(v)} ms`.padStart(8);
  const ligne = (nom, m) =>
    console.log(
      `  ${nom.padEnd(40)}: ${ms(m.meilleur)} (médiane ${ms(m.mediane).trim()}, premier calcul ${ms(m.premier).trim()}) — ${(m.meilleur / webCrypto.meilleur).toFixed(2)} × WebCrypto`,
    );
  console.log('\nEmpreinte PBKDF2-HMAC-SHA-256, 600 000 tours (Chromium sans tête)');
  console.log(`  charge moyenne de la machine : ${loadavg()[0].toFixed(2)} (2 cœurs partagés)`);
  ligne('WebCrypto (http://127.0.0.1)', webCrypto);
  ligne(`WebAssembly (http://${NOM_NON_SECURISE}, sans subtle)`, wasm);
  ligne('pur JavaScript (@noble/hashes), pour mémoire', javascript);
  console.log('  empreintes identiques : oui');
} finally {
  await navigateur.close();
  serveur.close();
  rmSync(dossier, { recursive: true, force: true });
}
