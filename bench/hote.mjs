// Mesures de l'hôte : taille de l'exécutable, temps du lancement à l'événement « load » de la
// page (horodaté par la page elle-même, pas par la session WebDriver), mémoire résidente (RSS)
// et proportionnelle (PSS) de l'hôte et de ses processus web une fois au repos, et durée de
// « maj_snapshot_wifi » d'un instantané de 17 Mo à travers le pont de la fenêtre, puis d'un
// instantané réduit à une fiche modifiée (sa construction dans la page comprise).
// Usage (sous un écran virtuel) : xvfb-run -a node bench/hote.mjs build/tandik
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { demarrerPilote } from '../tests/e2e/pilote_webdriver.mjs';
import {
  genererInstantane,
  genererInstantaneReduit,
  genererTombstones,
} from './instantane_mesure.mjs';

const executable = resolve(process.argv[2] ?? 'build/tandik');
const maison = mkdtempSync(join(tmpdir(), 'tandik-bench-'));
const pilote = await demarrerPilote({ ...process.env, HOME: maison });

const ticsParSeconde = 100;
const demarrageSysteme = Number(/^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'))[1]);

function pssKo(pid) {
  try {
    return Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]);
  } catch {
    return 0;
  }
}

// Dans la page : l'instantané est construit une fois, puis chaque remise à l'hôte est un script à
// part (chacun reste sous le délai des scripts WebDriver) ; durée en ms.
const scriptConstruire = `const rappel = arguments[0];
const genererInstantane = ${genererInstantane.toString()};
window.instantaneObjet = genererInstantane();
window.instantaneMesure = JSON.stringify(window.instantaneObjet);
rappel(window.instantaneMesure.length);`;
const scriptMaj = `const rappel = arguments[0];
const debut = performance.now();
window.tandikHote
  .appeler('maj_snapshot_wifi', { snapshotJson: window.instantaneMesure })
  .then(() => rappel(performance.now() - debut), (erreur) => rappel(String(erreur)));`;
// Plancher du transport : les mêmes 17 Mo, rendus illisibles dès le premier octet, vont jusqu'à
// l'hôte qui les refuse aussitôt ; seuls la remise, la lecture du corps et le refus comptent.
const scriptTransport = `const rappel = arguments[0];
const illisible = '!' + window.instantaneMesure.slice(1);
const debut = performance.now();
window.tandikHote
  .appeler('maj_snapshot_wifi', { snapshotJson: illisible })
  .then(() => rappel('accepté'), () => rappel(performance.now() - debut));`;
// Envoi réduit : vide (plancher du pont), une fiche modifiée, la même avec 2 000 tombstones.
const envoisReduits = ['vide', 'fiche', 'tombstones'];
const scriptMajReduite = `const [rang, envoi, rappel] = arguments;
const genererInstantaneReduit = ${genererInstantaneReduit.toString()};
const genererTombstones = ${genererTombstones.toString()};
const tombstones = envoi === 'tombstones' ? genererTombstones() : [];
const debut = performance.now();
const snapshotJson =
  envoi === 'vide'
    ? '{}'
    : JSON.stringify({ ...genererInstantaneReduit(window.instantaneObjet, rang), tombstones });
window.tandikHote
  .appeler('maj_snapshot_wifi', { snapshotJson })
  .then(() => rappel(performance.now() - debut), (erreur) => rappel(String(erreur)));`;
let majSnapshotMs;
let transportMs;
const majReduiteMs = {};

function processus() {
  return readdirSync('/proc')
    .filter((nom) => /^\d+$/.test(nom))
    .map((pid) => {
      try {
        const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
        const champs = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const etat = readFileSync(`/proc/${pid}/status`, 'utf8');
        return {
          pid: Number(pid),
          nom: /^Name:\s+(.*)$/m.exec(etat)[1],
          parent: Number(champs[1]),
          debutMs: (demarrageSysteme + Number(champs[19]) / ticsParSeconde) * 1000,
          rssKo: Number(/^VmRSS:\s+(\d+)/m.exec(etat)?.[1] ?? 0),
          pssKo: pssKo(pid),
        };
      } catch {
        return null;
      }
    })
    .filter(Boolean);
}

const mesures = [];
for (let tour = 0; tour < 3; tour++) {
  const session = await pilote.ouvrirSession(executable);
  const chargementMs = await session.script(
    'arguments[0](performance.timeOrigin + performance.timing.loadEventEnd - performance.timing.navigationStart)',
  );
  await new Promise((r) => setTimeout(r, 3000));
  const tous = processus();
  const hote = tous.find((p) => p.nom === 'tandik');
  const enfants = tous.filter((p) => p.parent === hote.pid);
  mesures.push({
    demarrageMs: chargementMs - hote.debutMs,
    rssHoteMo: hote.rssKo / 1024,
    rssWebMo: enfants.reduce((total, p) => total + p.rssKo, 0) / 1024,
    pssHoteMo: hote.pssKo / 1024,
    pssWebMo: enfants.reduce((total, p) => total + p.pssKo, 0) / 1024,
  });
  if (tour === 0) {
    await session.script(scriptConstruire);
    const durees = [];
    for (let i = 0; i < 5; i += 1) durees.push(await session.script(scriptMaj));
    const transports = [];
    for (let i = 0; i < 5; i += 1) transports.push(await session.script(scriptTransport));
    const reduites = Object.fromEntries(envoisReduits.map((envoi) => [envoi, []]));
    for (let i = 0; i < 5; i += 1)
      for (const envoi of envoisReduits)
        reduites[envoi].push(await session.script(scriptMajReduite, [i, envoi]));
    const medianeDe5 = (valeurs) =>
      valeurs.every((d) => typeof d === 'number')
        ? valeurs.sort((a, b) => a - b)[2]
        : valeurs.find((d) => typeof d !== 'number');
    majSnapshotMs = medianeDe5(durees);
    transportMs = medianeDe5(transports);
    for (const envoi of envoisReduits) majReduiteMs[envoi] = medianeDe5(reduites[envoi]);
  }
  await session.fermer();
}
pilote.arreter();

const mediane = (cle) => mesures.map((m) => m[cle]).sort((a, b) => a - b)[1];
console.log(`Taille de l'exécutable : ${(statSync(executable).size / 1048576).toFixed(1)} Mo`);
console.log(`Lancement → événement load (médiane de 3) : ${mediane('demarrageMs').toFixed(0)} ms`);
console.log(
  `Mémoire au repos, hôte : RSS ${mediane('rssHoteMo').toFixed(1)} Mo, PSS ${mediane('pssHoteMo').toFixed(1)} Mo`,
);
console.log(
  `Mémoire au repos, processus web et réseau : RSS ${mediane('rssWebMo').toFixed(1)} Mo, PSS ${mediane('pssWebMo').toFixed(1)} Mo`,
);
// Référence : lecture RapidJSON seule des mêmes octets (mesure_lecture_json).
const fichier = join(maison, 'instantane.json');
writeFileSync(fichier, JSON.stringify(genererInstantane()));
const [rapidjson, lectureHote] = execFileSync(
  join(dirname(executable), 'src/wifi/mesure_lecture_json'),
  [fichier],
)
  .toString()
  .trim()
  .split(' ')
  .map(Number);
console.log(
  typeof majSnapshotMs === 'number'
    ? `maj_snapshot_wifi de 17 Mo par le pont de la fenêtre (médiane de 5) : ${majSnapshotMs.toFixed(0)} ms ; lecture RapidJSON des mêmes octets : ${rapidjson.toFixed(0)} ms (${(majSnapshotMs / rapidjson).toFixed(1)}×) ; lecture complète de l'instantané par l'hôte, hors transport : ${lectureHote.toFixed(0)} ms`
    : `maj_snapshot_wifi par le pont de la fenêtre : échec (${majSnapshotMs})`,
);
const ms = (valeur) =>
  typeof valeur === 'number' ? `${valeur.toFixed(1)} ms` : `échec (${valeur})`;
console.log(
  `Plancher : les mêmes 17 Mo remis à l'hôte et refusés dès le premier octet (médiane de 5) : ${ms(transportMs)}${typeof transportMs === 'number' ? ` (${(transportMs / rapidjson).toFixed(1)}× la lecture RapidJSON)` : ''}`,
);
console.log(
  `maj_snapshot_wifi réduit, construction dans la page comprise (médianes de 5) : vide ${ms(majReduiteMs.vide)} ; une fiche modifiée ${ms(majReduiteMs.fiche)} ; la même avec 2 000 tombstones ${ms(majReduiteMs.tombstones)}`,
);
rmSync(maison, { recursive: true, force: true });
