// Mesures du noyau des fiches : d'abord sous Node avec fake-indexeddb, puis dans Chromium
// sans tête, sur une page servie uniquement sur 127.0.0.1.
// Lancement : node bench/noyau/executer.mjs [révision] (depuis la racine du dépôt). Avec une
// révision git, ses upserts sont mesurés dans le même passage que ceux de l'arbre de travail.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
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

/**
 * Temps processeur cumulé (ms) des processus nés de celui-ci : Chromium entier, page et
 * stockage compris. Lu dans /proc ; NaN ailleurs.
 */
function tempsProcesseurDescendants() {
  try {
    const tic = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
    const parents = new Map();
    const tics = new Map();
    for (const pid of readdirSync('/proc').filter((nom) => /^\d+$/.test(nom))) {
      try {
        // Le nom du programme, entre parenthèses, peut contenir des espaces.
        const champs = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
        parents.set(Number(pid), Number(champs[1]));
        tics.set(Number(pid), Number(champs[11]) + Number(champs[12]));
      } catch {
        // Processus fini entre la liste et la lecture.
      }
    }
    let total = 0;
    for (const [pid, nombre] of tics) {
      let ancetre = parents.get(pid);
      while (ancetre !== undefined && ancetre > 1 && ancetre !== process.pid)
        ancetre = parents.get(ancetre);
      if (ancetre === process.pid) total += nombre;
    }
    return (total * 1000) / tic;
  } catch {
    return Number.NaN;
  }
}

const millisecondes = (valeur) => (valeur === null ? 'illisible' : `${valeur.toFixed(2)} ms`);

function afficher(titre, mesures) {
  console.log(`\n${titre}`);
  console.log(
    `  upserts par seconde        : ${mesures.upsertsParSeconde} (${mesures.nombreUpserts} enregistrements, journal chaîné dans la même transaction) ; plancher ${mesures.plancherUpsertsParSeconde} (lecture + écriture par transaction, sans journal), ${mesures.plancherValideUpsertsParSeconde} en demandant la validation dès l'écriture émise`,
  );
  console.log(
    `  processeur par upsert      : ${millisecondes(mesures.processeurParUpsertMs)} ; plancher ${millisecondes(mesures.processeurParPlancherMs)}, ${millisecondes(mesures.processeurParPlancherValideMs)} en demandant la validation`,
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

function afficherDecomposition(decomposition) {
  console.log(
    "\n  Où va le temps d'un upsert (tours alternés, médianes ; une transaction par opération)",
  );
  const reference = decomposition['lecture + écriture'].parSeconde;
  for (const [nom, mesure] of Object.entries(decomposition)) {
    console.log(
      `    ${nom.padEnd(38)}: ${String(mesure.parSeconde).padStart(5)}/s (${(mesure.parSeconde / reference).toFixed(2)} du plancher au hasard), processeur ${millisecondes(mesure.processeurMs)}`,
    );
  }
}

async function mesurerSousNode() {
  const code = await empaqueter(
    `import 'fake-indexeddb/auto';
     import { IDBFactory } from 'fake-indexeddb';
     import { mesurerNoyau } from './scenario.ts';
     export const mesurer = () =>
       mesurerNoyau(new IDBFactory(), async () => {
         const { user, system } = process.cpuUsage();
         return (user + system) / 1000;
       });`,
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

/**
 * Extrait le noyau d'une révision dans un dossier temporaire, sous un autre nom de base : ses
 * mémoires et les nôtres ne partagent ainsi aucune connexion.
 */
function extraireNoyau(revision) {
  const dossier = mkdtempSync(join(tmpdir(), 'bench-revision-'));
  execFileSync(
    'sh',
    [
      '-c',
      `git archive "$0" client/package.json client/src/noyau | tar -x -C "$1"`,
      revision,
      dossier,
    ],
    {
      cwd: resolve(ici, '../..'),
    },
  );
  const fichierBase = join(dossier, 'client/src/noyau/baseDeDonnees.ts');
  const source = readFileSync(fichierBase, 'utf8');
  if (!source.includes('`tandik_')) throw new Error(`Nom de base introuvable dans ${revision}`);
  writeFileSync(fichierBase, source.replace('`tandik_', '`tandik_revision_'));
  return dossier;
}

async function mesurerDansChromium(revision) {
  const dossierRevision = revision && extraireNoyau(revision);
  const script = await empaqueter(
    `import { decomposerNoyau, mesurerNoyau } from './scenario.ts';
     ${dossierRevision ? `import { enregistrerFiche as revision } from ${JSON.stringify(join(dossierRevision, 'client/src/noyau/fiches.ts'))};` : 'const revision = undefined;'}
     const temps = () => window.tempsProcesseurChromium();
     window.mesurerNoyau = () => mesurerNoyau(indexedDB, temps);
     window.decomposerNoyau = () => decomposerNoyau(indexedDB, temps, revision);`,
    'browser',
  );
  if (dossierRevision) rmSync(dossierRevision, { recursive: true, force: true });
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
    await onglet.exposeFunction('tempsProcesseurChromium', tempsProcesseurDescendants);
    await onglet.goto(`http://127.0.0.1:${serveur.address().port}/`);
    const mesures = await onglet.evaluate(() => window.mesurerNoyau());
    const decomposition = await onglet.evaluate(() => window.decomposerNoyau());
    return { mesures, decomposition };
  } finally {
    await navigateur.close();
    serveur.close();
  }
}

afficher('Node + fake-indexeddb', await mesurerSousNode());
const chromium = await mesurerDansChromium(process.argv[2]);
afficher('Chromium sans tête (IndexedDB natif)', chromium.mesures);
afficherDecomposition(chromium.decomposition);
