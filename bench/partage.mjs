// Charge du partage Wi-Fi au repos : 30 000 bulletins, partage actif, aucun changement pendant une
// minute. Mesure le temps processeur de l'hôte (le pilote du serveur local tient lieu d'hôte de
// bureau) et de Chromium (toutes ses tâches), en pourcentage d'un cœur, et compte les commandes
// reçues par l'hôte. Tout reste sur 127.0.0.1.
// Lancement : node bench/partage.mjs [build/src/wifi/pilote_wifi] [nombre de fiches]
import { spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { remplirModule4 } from './bulletins.mjs';
import { lancerChromium } from './chromium.mjs';
import { construire, creerProprietaire, servir } from './client.mjs';

const CHEMIN_PILOTE = resolve(process.argv[2] ?? 'build/src/wifi/pilote_wifi');
const NOMBRE_FICHES = Number(process.argv[3] ?? 30_000);
const DUREE_MS = 60_000;
const TICS_PAR_SECONDE = 100;

function lancerPilote() {
  const dossier = mkdtempSync(join(tmpdir(), 'bench-partage-'));
  const processus = spawn(CHEMIN_PILOTE, ['--local', '--dossier-donnees', dossier], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const attentes = [];
  createInterface({ input: processus.stdout }).on('line', (l) => attentes.shift()(JSON.parse(l)));
  const appels = new Map();
  return {
    processus,
    appels,
    appeler(nom, args) {
      appels.set(nom, (appels.get(nom) ?? 0) + 1);
      return new Promise((ok, ko) => {
        attentes.push((r) => (r.ok ? ok(r.resultat ?? null) : ko(new Error(r.erreur))));
        processus.stdin.write(JSON.stringify({ commande: nom, arguments: args ?? {} }) + '\n');
      });
    },
    async arreter() {
      processus.stdin.end();
      await new Promise((ok) => processus.on('exit', ok));
      rmSync(dossier, { recursive: true, force: true });
    },
  };
}

/** Tics processeur (utilisateur + système) de chaque descendant du processus donné. */
function ticsDescendants(racine) {
  const parents = new Map();
  const tics = new Map();
  for (const nom of readdirSync('/proc')) {
    if (!/^\d+$/.test(nom)) continue;
    try {
      const stat = readFileSync(`/proc/${nom}/stat`, 'utf8');
      const champs = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(nom), Number(champs[1]));
      tics.set(Number(nom), Number(champs[11]) + Number(champs[12]));
    } catch {
      // Processus terminé entre la liste et la lecture.
    }
  }
  const descendants = new Map();
  const estDescendant = (pid) => {
    for (let p = parents.get(pid); p; p = parents.get(p)) if (p === racine) return true;
    return false;
  };
  for (const [pid, t] of tics) if (estDescendant(pid)) descendants.set(pid, t);
  return descendants;
}

const pilote = lancerPilote();
const dossier = await construire();
const serveur = await servir(dossier);
const navigateur = await lancerChromium();
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await page.exposeFunction('hoteDeMesure', (nom, args) => pilote.appeler(nom, args));
  await page.addInitScript(() => {
    window.tandikHote = {
      appeler: (nom, args) => window.hoteDeMesure(nom, args),
      signalerSaisie: () => undefined,
      fermerFenetre: () => undefined,
    };
  });
  await page.goto(`http://127.0.0.1:${serveur.address().port}/`);
  await creerProprietaire(page, '482913');
  await remplirModule4(page, NOMBRE_FICHES);
  await page.reload();
  await page.getByTestId('accueil').waitFor();
  await page.getByTestId('nav-equipe').click();
  const debutPartage = performance.now();
  await page.getByTestId('btn-toggle-wifi').click();
  await page.getByText('Actif · ').waitFor({ timeout: 120_000 });
  const demarrageMs = performance.now() - debutPartage;
  const snapshot = JSON.parse(await pilote.appeler('etat_serveur_wifi'));
  await page.waitForTimeout(5_000);

  pilote.appels.clear();
  const avant = ticsDescendants(process.pid);
  await page.waitForTimeout(DUREE_MS);
  const apres = ticsDescendants(process.pid);
  const pourcent = (filtre) => {
    let total = 0;
    for (const [pid, t] of apres) if (filtre(pid)) total += t - (avant.get(pid) ?? 0);
    return ((total / TICS_PAR_SECONDE / (DUREE_MS / 1000)) * 100).toFixed(2);
  };
  const hote = pilote.processus.pid;
  console.log(`fiches : ${NOMBRE_FICHES}, partage actif sur ${snapshot.url_base}`);
  console.log(
    `démarrage du partage (copie complète remise à l'hôte) : ${demarrageMs.toFixed(0)} ms`,
  );
  console.log(`sur ${DUREE_MS / 1000} s sans changement :`);
  console.log(`  hôte (pilote du serveur local) : ${pourcent((pid) => pid === hote)} % d'un cœur`);
  console.log(`  Chromium (toutes ses tâches)   : ${pourcent((pid) => pid !== hote)} % d'un cœur`);
  console.log(
    `  commandes reçues : ${[...pilote.appels].map(([n, c]) => `${n} × ${c}`).join(', ')}`,
  );
} finally {
  await navigateur.close();
  serveur.close();
  await pilote.arreter();
  rmSync(dossier, { recursive: true, force: true });
}
