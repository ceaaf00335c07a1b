// Mesures du noyau des fiches : d'abord sous Node avec fake-indexeddb, puis dans Chromium
// sans tête, sur une page servie uniquement sur 127.0.0.1.
// Lancement : node bench/noyau/executer.mjs (depuis la racine du dépôt).
import { createServer } from 'node:http';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { lancerChromium } from '../chromium.mjs';

const ici = dirname(fileURLToPath(import.meta.url));
const dossierClient = resolve(ici, '../../client');
const requireClient = createRequire(join(dossierClient, 'package.json'));
const esbuild = requireClient('esbuild');

async function empaqueter(contenu, plateforme) {
  const resultat = await esbuild.build({
    stdin: { contents: contenu, resolveDir: ici, loader: 'ts' },
    bundle: true,
    write: false,
    platform: plateforme,
    format: plateforme === 'node' ? 'esm' : 'iife',
    target: 'es2022',
    nodePaths: [join(dossierClient, 'node_modules')],
    logLevel: 'error',
  });
  return resultat.outputFiles[0].text;
}

function afficher(titre, mesures) {
  console.log(`\n${titre}`);
  console.log(
    `  upserts par seconde        : ${mesures.upsertsParSeconde} (${mesures.nombreUpserts} enregistrements, journal chaîné dans la même transaction) ; plancher ${mesures.plancherUpsertsParSeconde} (lecture + écriture par transaction, sans journal), ${mesures.plancherValideUpsertsParSeconde} en demandant la validation dès l'écriture émise`,
  );
  console.log(
    `  lecture + filtre 30 000    : ${mesures.lectureFiltre30000Ms} ms (${mesures.fichesRetenues} fiches retenues)`,
  );
  console.log(
    `  vérification ${mesures.tailleJournal} entrées : contrôle courant ${mesures.verificationCouranteMs} ms (${mesures.nombreUpserts + mesures.nombreUpsertsSimultanes} entrées depuis le point de contrôle ; ${mesures.verificationCouranteSansNouvelleMs} ms sans entrée nouvelle), complète ${mesures.verificationCompleteMs} ms ; plancher ${mesures.plancherHachageMs} ms (hachage seul)`,
  );
  console.log(
    `  journal intact à chaque vérification : ${mesures.journalIntact} (dont ${mesures.nombreUpsertsSimultanes} upserts lancés ensemble)`,
  );
}

async function mesurerSousNode() {
  const code = await empaqueter(
    `import 'fake-indexeddb/auto';
     import { IDBFactory } from 'fake-indexeddb';
     import { mesurerNoyau } from './scenario.ts';
     export const mesurer = () => mesurerNoyau(new IDBFactory());`,
    'node',
  );
  const dossier = mkdtempSync(join(tmpdir(), 'bench-noyau-'));
  try {
    const fichier = join(dossier, 'bench.mjs');
    writeFileSync(fichier, code);
    const { mesurer } = await import(pathToFileURL(fichier).href);
    return await mesurer();
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}

async function mesurerDansChromium() {
  const script = await empaqueter(
    `import { mesurerNoyau } from './scenario.ts';
     window.mesurerNoyau = () => mesurerNoyau(indexedDB);`,
    'browser',
  );
  const page =
    '<!doctype html><meta charset="utf-8"><title>bench</title><script src="/bench.js"></script>';
  const serveur = createServer((requete, reponse) => {
    const estScript = requete.url === '/bench.js';
    reponse.writeHead(200, {
      'content-type': estScript ? 'text/javascript; charset=utf-8' : 'text/html; charset=utf-8',
    });
    reponse.end(estScript ? script : page);
  });
  await new Promise((ok) => serveur.listen(0, '127.0.0.1', ok));
  const navigateur = await lancerChromium();
  try {
    const onglet = await navigateur.newPage();
    await onglet.goto(`http://127.0.0.1:${serveur.address().port}/`);
    return await onglet.evaluate(() => window.mesurerNoyau());
  } finally {
    await navigateur.close();
    serveur.close();
  }
}

afficher('Node + fake-indexeddb', await mesurerSousNode());
afficher('Chromium sans tête (IndexedDB natif)', await mesurerDansChromium());
