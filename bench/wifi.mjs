// Mesures du serveur Wi-Fi local sur un instantané de 30 000 fiches (environ 20 Mo de JSON : les
// cinq tables d'une entreprise de 500 salariés sur trois ans), à travers le pilote, sur la boucle
// locale seulement : requêtes par seconde et 99e centile de latence (wrk) de GET
// « /api/wifi/info », GET « /api/wifi/snapshot » et POST « /api/wifi/mutate » ; durée des
// commandes « maj_snapshot_wifi » (complet, puis réduit à une fiche modifiée) et
// « tirer_mutations_wifi » ; mémoire résidente du pilote.
// Usage : node bench/wifi.mjs [build/src/wifi/pilote_wifi] [secondes par mesure wrk = 10]
import { execFileSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import { join, resolve } from 'node:path';
import {
  genererInstantane,
  genererInstantaneReduit,
  genererTombstones,
} from './instantane_mesure.mjs';
import { lancerPiloteWifi } from './pilote_wifi.mjs';

const executable = resolve(process.argv[2] ?? 'build/src/wifi/pilote_wifi');
const secondes = Number(process.argv[3] ?? 10);
try {
  execFileSync('wrk', ['--version'], { stdio: 'ignore' });
} catch (erreur) {
  if (erreur.code === 'ENOENT') {
    console.error('wrk est nécessaire à ces mesures (paquet Debian « wrk »).');
    process.exit(1);
  }
}

// Jeu de données : 500 salariés, leurs contrats et avenants, trois ans de paie, de congés et de
// suivi RH.
const { pilote, dossier, envoyer } = lancerPiloteWifi(executable, 'tandik-bench-wifi-');

async function commande(nom, args = {}) {
  const debut = process.hrtime.bigint();
  const reponse = await envoyer(nom, args);
  const dureeMs = Number(process.hrtime.bigint() - debut) / 1e6;
  if (!reponse.ok) throw new Error(`${nom} : ${reponse.erreur}`);
  return { resultat: reponse.resultat && JSON.parse(reponse.resultat), dureeMs };
}

// Mémoire résidente (RSS) et proportionnelle (PSS) du pilote, en Mio.
function memoireMio() {
  const cumul = readFileSync(`/proc/${pilote.pid}/smaps_rollup`, 'utf8');
  const valeur = (nom) => Number(new RegExp(`^${nom}:\\s+(\\d+)`, 'm').exec(cumul)[1]) / 1024;
  return `RSS ${valeur('Rss').toFixed(0)} Mio, PSS ${valeur('Pss').toFixed(0)} Mio`;
}

// GET brut : octets reçus sur le fil (en-têtes compris), statut et durée jusqu'à la fermeture.
function lireBrut(url, enTetes) {
  const { hostname, port, pathname } = new URL(url);
  const debut = process.hrtime.bigint();
  return new Promise((resoudre, rejeter) => {
    const recus = [];
    const prise = net.connect({ host: hostname, port: Number(port) }, () =>
      prise.write(
        [`GET ${pathname} HTTP/1.1`, `Host: ${hostname}:${port}`, ...enTetes, '', ''].join('\r\n'),
      ),
    );
    prise.on('data', (morceau) => recus.push(morceau));
    prise.on('error', rejeter);
    prise.on('close', () => {
      const tout = Buffer.concat(recus);
      const fin = tout.indexOf('\r\n\r\n');
      const tete = tout.subarray(0, fin).toString('latin1');
      resoudre({
        statut: Number(tete.split(' ')[1]),
        octets: tout.length,
        corps: tout.length - fin - 4,
        etiquette: /^ETag: (.*)$/im.exec(tete)?.[1],
        encodage: /^Content-Encoding: (.*)$/im.exec(tete)?.[1] ?? 'aucun',
        dureeMs: Number(process.hrtime.bigint() - debut) / 1e6,
      });
    });
  });
}

function memoireKo(nom) {
  const etat = readFileSync(`/proc/${pilote.pid}/status`, 'utf8');
  return Number(new RegExp(`^${nom}:\\s+(\\d+)`, 'm').exec(etat)[1]);
}

function wrk(url, { connexions, script, env = {} }) {
  const args = ['-t2', `-c${connexions}`, `-d${secondes}s`, '--latency', '--timeout', '10s'];
  if (script) args.push('-s', script);
  const sortie = execFileSync('wrk', [...args, url], {
    encoding: 'utf8',
    env: { ...process.env, ...env },
  });
  const requetes = Number(/Requests\/sec:\s+([\d.]+)/.exec(sortie)[1]);
  const p99 = /^\s+99%\s+(\S+)/m.exec(sortie)[1];
  const erreurs = /Non-2xx or 3xx responses: (\d+)/.exec(sortie)?.[1] ?? '0';
  return { requetes, p99, erreurs };
}

const mediane = (valeurs) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];
const arrondi = (ms) => `${ms.toFixed(1)} ms`;

try {
  const objetInstantane = genererInstantane();
  const instantane = JSON.stringify(objetInstantane);
  const fiches = Object.values(JSON.parse(instantane).tables).reduce((n, t) => n + t.length, 0);
  console.log(
    `Instantané : ${fiches} fiches, ${(Buffer.byteLength(instantane) / 1e6).toFixed(1)} Mo de JSON`,
  );

  const { resultat: etat } = await commande('demarrer_serveur_wifi', {
    port: 0,
    snapshotJson: instantane,
  });
  const base = etat.url_base;
  // Le même texte passé à une commande qui l'ignore : part du transport et de la lecture de la
  // ligne de commande, que le pont de la fenêtre paie aussi.
  const transport = [];
  const durees = [];
  for (let i = 0; i < 5; i += 1) {
    transport.push((await commande('etat_serveur_wifi', { ignore: instantane })).dureeMs);
    durees.push((await commande('maj_snapshot_wifi', { snapshotJson: instantane })).dureeMs);
  }
  console.log(
    `maj_snapshot_wifi : ${arrondi(mediane(durees))} (médiane de 5), dont ${arrondi(mediane(transport))} de transport de l'argument jusqu'à la commande`,
  );
  for (const [libelle, membres] of [
    ['', {}],
    [', 2 000 tombstones compris', { tombstones: genererTombstones() }],
  ]) {
    const reduites = [];
    let octets = 0;
    for (let i = 0; i < 5; i += 1) {
      const reduit = { ...genererInstantaneReduit(objetInstantane, i), ...membres };
      const snapshotJson = JSON.stringify(reduit);
      octets = Buffer.byteLength(snapshotJson);
      reduites.push((await commande('maj_snapshot_wifi', { snapshotJson })).dureeMs);
    }
    console.log(
      `maj_snapshot_wifi réduit à une fiche modifiée${libelle} : ${arrondi(mediane(reduites))} (médiane de 5) pour ${(octets / 1024).toFixed(1)} Kio`,
    );
  }
  await commande('maj_snapshot_wifi', { snapshotJson: JSON.stringify({ tombstones: [] }) });

  const connexion = await fetch(`${base}/api/wifi/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ identifiant: 'gest', pin_hash_hex: '1'.repeat(64) }),
  });
  const jeton = (await connexion.json()).token;
  const mio = (octets) => `${(octets / 1048576).toFixed(2)} Mio`;
  console.log(`Mémoire du pilote tenant l'instantané : ${memoireMio()}`);
  await commande('maj_snapshot_wifi', { snapshotJson: instantane });
  console.log(`Mémoire du pilote après un nouvel envoi : ${memoireMio()}`);

  // Référence : lecture RapidJSON seule des mêmes octets, et lecture complète par l'hôte.
  const fichierInstantane = join(dossier, 'instantane.json');
  writeFileSync(fichierInstantane, instantane);
  const [rapidjson, lectureHote] = execFileSync(
    join(executable, '..', 'mesure_lecture_json'),
    [fichierInstantane],
    { encoding: 'utf8' },
  )
    .trim()
    .split(' ')
    .map(Number);
  console.log(
    `Lecture seule des mêmes octets : RapidJSON ${arrondi(rapidjson)} ; lecture de l'instantané par l'hôte ${arrondi(lectureHote)} ; maj_snapshot_wifi ${(mediane(durees) / rapidjson).toFixed(1)}× RapidJSON`,
  );

  // Lecture de l'instantané juste après une modification, puis la même révision déjà prête.
  const autorisation = `Authorization: Bearer ${jeton}`;
  let numero = 0;
  const modifier = () =>
    fetch(`${base}/api/wifi/mutate`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${jeton}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({
        op_uuid: `mesure-${(numero += 1)}`,
        type: 'upsert',
        table: 'conges_absences',
        force: true,
        record: { id: 'conges_absences-000042-0000-4000-8000-000000000000', quantite: numero },
      }),
    }).then((r) => r.arrayBuffer());
  // Dernière ligne : l'en-tête qu'envoie Chromium (comme les téléphones), qui reçoit gzip juste
  // après une modification et Brotli une fois son corps préparé à part.
  for (const [libelle, enTetes] of [
    ['sans compression', []],
    ['gzip', ['Accept-Encoding: gzip']],
    ['Brotli', ['Accept-Encoding: br']],
    ['comme Chromium', ['Accept-Encoding: gzip, deflate, br, zstd']],
  ]) {
    const lire = () => lireBrut(`${base}/api/wifi/snapshot`, [autorisation, ...enTetes]);
    const apres = [];
    const pret = [];
    let encodages = '';
    let taille = 0;
    for (let i = 0; i < 5; i += 1) {
      await modifier();
      const premiere = await lire();
      apres.push(premiere.dureeMs);
      // La révision est prête quand la réponse arrive dans l'encodage préféré.
      const finale = enTetes.some((ligne) => /\bbr\b/.test(ligne)) ? 'br' : premiere.encodage;
      for (let essai = 0; essai < 100 && (await lire()).encodage !== finale; essai += 1)
        await new Promise((r) => setTimeout(r, 20));
      const lecture = await lire();
      pret.push(lecture.dureeMs);
      encodages = `${premiere.encodage} puis ${lecture.encodage}`;
      taille = lecture.corps;
    }
    console.log(
      `GET /api/wifi/snapshot ${libelle} : ${arrondi(mediane(apres))} juste après une modification, ${arrondi(mediane(pret))} révision déjà prête (${(mediane(apres) / mediane(pret)).toFixed(1)}×, ${encodages}) ; corps ${mio(taille)} (${((100 * taille) / Buffer.byteLength(instantane)).toFixed(1)} % de l'instantané brut)`,
    );
  }
  const premiere = await lireBrut(`${base}/api/wifi/snapshot`, [
    autorisation,
    'Accept-Encoding: br',
  ]);
  const inchange = await lireBrut(`${base}/api/wifi/snapshot`, [
    autorisation,
    'Accept-Encoding: br',
    `If-None-Match: ${premiere.etiquette}`,
  ]);
  console.log(
    `GET /api/wifi/snapshot inchangé (If-None-Match) : ${inchange.statut}, ${inchange.octets} octets sur le fil, ${arrondi(inchange.dureeMs)}`,
  );

  const script = join(dossier, 'mutate.lua');
  writeFileSync(
    script,
    `local suivant = 1
function setup(fil) fil:set("numero", suivant); suivant = suivant + 1 end
local compteur = 0
function request()
  compteur = compteur + 1
  local id = string.format("conges_absences-%06d-0000-4000-8000-000000000000", compteur % 9000)
  local corps = string.format('{"op_uuid":"bench-%d-%d","type":"upsert","table":"conges_absences","force":true,"record":{"id":"%s","quantite":%d}}', numero, compteur, id, compteur % 30)
  return wrk.format("POST", "/api/wifi/mutate", {["Authorization"] = "Bearer ${jeton}", ["Content-Type"] = "application/json"}, corps)
end
`,
  );
  writeFileSync(
    join(dossier, 'snapshot.lua'),
    `wrk.headers["Authorization"] = "Bearer ${jeton}"\n`,
  );

  const lignes = [
    ['GET /api/wifi/info', wrk(`${base}/api/wifi/info`, { connexions: 16 })],
    [
      'GET /api/wifi/snapshot',
      wrk(`${base}/api/wifi/snapshot`, { connexions: 4, script: join(dossier, 'snapshot.lua') }),
    ],
    ['POST /api/wifi/mutate', wrk(`${base}/api/wifi/mutate`, { connexions: 16, script })],
  ];
  for (const [route, { requetes, p99, erreurs }] of lignes)
    console.log(
      `${route.padEnd(24)} ${requetes.toFixed(0).padStart(7)} req/s   p99 ${p99.padStart(9)}   réponses non 2xx : ${erreurs}`,
    );

  const tirage = await commande('tirer_mutations_wifi');
  console.log(
    `tirer_mutations_wifi : ${arrondi(tirage.dureeMs)} pour ${tirage.resultat.mutations.length} modifications en file`,
  );
  const tirageVide = await commande('tirer_mutations_wifi');
  console.log(`tirer_mutations_wifi (file vide) : ${arrondi(tirageVide.dureeMs)}`);
  console.log(
    `Mémoire résidente du pilote : ${(memoireKo('VmRSS') / 1024).toFixed(0)} Mio (pointe ${(memoireKo('VmHWM') / 1024).toFixed(0)} Mio)`,
  );
} finally {
  pilote.stdin.end();
  await new Promise((r) => pilote.on('exit', r));
  rmSync(dossier, { recursive: true, force: true });
}
