// Mesures du serveur Wi-Fi local sur un instantané de 30 000 fiches (environ 20 Mo de JSON : les
// cinq tables d'une entreprise de 500 salariés sur trois ans), à travers le pilote, sur la boucle
// locale seulement : requêtes par seconde et 99e centile de latence (wrk) de GET
// « /api/wifi/info », GET « /api/wifi/snapshot » et POST « /api/wifi/mutate » ; durée des
// commandes « maj_snapshot_wifi » et « tirer_mutations_wifi » ; mémoire résidente du pilote.
// Usage : node bench/wifi.mjs [build/src/wifi/pilote_wifi] [secondes par mesure wrk = 10]
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import readline from 'node:readline';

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
function genererInstantane() {
  const remplissage = 'Pièces vérifiées, dossier complet, aucune remarque particulière. '.repeat(4);
  const fiche = (table, i, champs) => ({
    id: `${table}-${String(i).padStart(6, '0')}-0000-4000-8000-000000000000`,
    op_uuid: `op-${table}-${i}`,
    version_enregistrement: 1 + (i % 4),
    cree_le: '2024-01-15T08:30:00.000Z',
    modifie_le: '2026-11-02T16:45:12.345Z',
    est_exemple: false,
    est_formation: false,
    matricule_rh: `MAT-${String(i % 500).padStart(4, '0')}`,
    nom_complet: `Salarié numéro ${i % 500}`,
    observations: remplissage,
    ...champs,
  });
  const table = (nom, nombre, champs) =>
    Array.from({ length: nombre }, (_, i) => fiche(nom, i, champs(i)));
  return {
    app_nom: 'TANDIK Rodarev OD Aze',
    app_version: '1.0.1',
    identifiant_paquet: 'org.exemple.tandik.bench.app',
    structure: { nomOrganisme: 'Entreprise de mesure' },
    comptes: [
      {
        id: 'c-gest',
        identifiant: 'gest',
        nom_complet: 'Gérant',
        role: 'gestionnaire',
        actif: true,
        sel_hex: '0'.repeat(32),
        pin_hash_hex: '1'.repeat(64),
        mot_de_passe_hash_hex: '',
        premier_acces: false,
      },
    ],
    invitations: [],
    tombstones: [],
    tables: {
      dossiers_salaries: table('dossiers_salaries', 500, (i) => ({
        poste: 'Agent administratif',
        departement: 'Administration',
        date_embauche: '01/03/2019',
        montant_attendu: 250000 + i,
        statut: 'Actif',
      })),
      contrats_avenants: table('contrats_avenants', 1500, (i) => ({
        numero_contrat: `CON-2024-${i}`,
        type_contrat: 'CDI',
        date_debut: '01/01/2024',
        montant_attendu: 250000,
        statut: 'En vigueur',
      })),
      conges_absences: table('conges_absences', 9000, (i) => ({
        reference_conge: `CON-2025-${i}`,
        type_absence: 'Congé annuel payé',
        date_debut: '02/08/2025',
        date_retour: '23/08/2025',
        quantite: 15,
        statut: 'Approuvé',
      })),
      paie_salaires: table('paie_salaires', 18000, (i) => ({
        numero_bulletin: `PAI-2025-${i}`,
        periode: 'Novembre 2026',
        quantite: 1,
        prix_unitaire: 250000,
        montant_total: 250000,
        montant_verse: 250000,
        reste_a_payer: 0,
        mode_reglement: 'Virement bancaire',
        statut: 'Payé',
      })),
      evaluations_discipline: table('evaluations_discipline', 1000, (i) => ({
        reference_suivi: `EVA-2025-${i}`,
        type_acte: 'Entretien annuel',
        note_eval: 14.5,
        statut: 'Validé',
      })),
    },
  };
}

const dossier = mkdtempSync(join(tmpdir(), 'tandik-bench-wifi-'));
const pilote = spawn(executable, ['--local', '--dossier-donnees', dossier], {
  stdio: ['pipe', 'pipe', 'inherit'],
});
const attentes = [];
readline
  .createInterface({ input: pilote.stdout })
  .on('line', (ligne) => attentes.shift()(JSON.parse(ligne)));

async function commande(nom, args = {}) {
  const debut = process.hrtime.bigint();
  const reponse = await new Promise((resoudre) => {
    attentes.push(resoudre);
    pilote.stdin.write(JSON.stringify({ commande: nom, arguments: args }) + '\n');
  });
  const dureeMs = Number(process.hrtime.bigint() - debut) / 1e6;
  if (!reponse.ok) throw new Error(`${nom} : ${reponse.erreur}`);
  return { resultat: reponse.resultat && JSON.parse(reponse.resultat), dureeMs };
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
  const instantane = JSON.stringify(genererInstantane());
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

  const connexion = await fetch(`${base}/api/wifi/login`, {
    method: 'POST',
    body: JSON.stringify({ identifiant: 'gest', pin_hash_hex: '1'.repeat(64) }),
  });
  const jeton = (await connexion.json()).token;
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
