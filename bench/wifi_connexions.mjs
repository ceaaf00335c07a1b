// Requêtes par seconde de GET « /api/wifi/info », connexions gardées (keep-alive) ou une requête
// par connexion (« Connection: close »), contre le serveur local (à travers le pilote) et contre
// nginx sur la même machine servant le même JSON depuis sa mémoire ; sur la boucle locale
// seulement. Mesures entrelacées, médiane de trois ; affiche les deux et leur rapport.
// nginx est installé par apt-get s'il manque (paquet « nginx-light », sinon « nginx »).
// Usage : node bench/wifi_connexions.mjs [build/src/wifi/pilote_wifi] [secondes par mesure = 5]
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { lancerPiloteWifi } from './pilote_wifi.mjs';

const executable = resolve(process.argv[2] ?? 'build/src/wifi/pilote_wifi');
const secondes = Number(process.argv[3] ?? 5);
const MESURES = 3;
const CONNEXIONS = 16;

function existe(commande, args) {
  try {
    execFileSync(commande, args, { stdio: 'ignore' });
    return true;
  } catch (erreur) {
    return erreur.code !== 'ENOENT';
  }
}

if (!existe('wrk', ['--version'])) {
  console.error('wrk est nécessaire à ces mesures (paquet Debian « wrk »).');
  process.exit(1);
}
const NGINX = '/usr/sbin/nginx';
if (!existe(NGINX, ['-v'])) {
  for (const paquet of ['nginx-light', 'nginx']) {
    try {
      execFileSync('apt-get', ['install', '-y', paquet], {
        stdio: 'inherit',
        env: { ...process.env, DEBIAN_FRONTEND: 'noninteractive' },
      });
      break;
    } catch {
      console.error(`Installation de ${paquet} impossible.`);
    }
  }
  if (!existe(NGINX, ['-v'])) process.exit(1);
}

// Port libre de la boucle locale, choisi par le système.
function portLibre() {
  return new Promise((resoudre) => {
    const serveur = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = serveur.address();
      serveur.close(() => resoudre(port));
    });
  });
}

function attendreEcoute(port) {
  return new Promise((resoudre, rejeter) => {
    const debut = Date.now();
    const essayer = () => {
      const prise = net.connect({ port, host: '127.0.0.1' }, () => {
        prise.destroy();
        resoudre();
      });
      prise.on('error', () => {
        if (Date.now() - debut > 10_000) rejeter(new Error('nginx ne répond pas'));
        else setTimeout(essayer, 50);
      });
    };
    essayer();
  });
}

// nginx au premier plan, dans un dossier temporaire, servant `corps` sur « /api/wifi/info » avec
// des connexions gardées comme le serveur local (15 s, 1000 requêtes).
async function lancerNginx(dossier, corps) {
  const port = await portLibre();
  const configuration = join(dossier, 'nginx.conf');
  const texte = corps.replaceAll('\\', '\\\\').replaceAll("'", "\\'");
  writeFileSync(
    configuration,
    `daemon off;
worker_processes auto;
pid ${join(dossier, 'nginx.pid')};
error_log ${join(dossier, 'erreurs.log')} warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path ${dossier};
  proxy_temp_path ${dossier};
  fastcgi_temp_path ${dossier};
  uwsgi_temp_path ${dossier};
  scgi_temp_path ${dossier};
  keepalive_timeout 15s;
  keepalive_requests 1000;
  server {
    listen 127.0.0.1:${port};
    location = /api/wifi/info {
      default_type 'application/json; charset=utf-8';
      add_header Cache-Control no-store;
      return 200 '${texte}';
    }
  }
}
`,
  );
  const processus = spawn(NGINX, ['-p', dossier, '-c', configuration], { stdio: 'inherit' });
  await attendreEcoute(port);
  return { processus, url: `http://127.0.0.1:${port}/api/wifi/info` };
}

function wrk(url, enTetes) {
  const args = ['-t2', `-c${CONNEXIONS}`, `-d${secondes}s`, '--timeout', '10s'];
  for (const enTete of enTetes) args.push('-H', enTete);
  const sortie = execFileSync('wrk', [...args, url], { encoding: 'utf8' });
  const erreurs = Number(/Non-2xx or 3xx responses: (\d+)/.exec(sortie)?.[1] ?? 0);
  if (erreurs > 0) throw new Error(`${url} : ${erreurs} réponses en erreur`);
  return Number(/Requests\/sec:\s+([\d.]+)/.exec(sortie)[1]);
}

const mediane = (valeurs) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

const { pilote, dossier, envoyer } = lancerPiloteWifi(executable, 'tandik-bench-connexions-');
const dossierNginx = mkdtempSync(join(tmpdir(), 'tandik-bench-nginx-'));
let nginx;
try {
  const snapshotJson = JSON.stringify({ structure: { nomOrganisme: 'Clinique du Plateau' } });
  const demarrage = await envoyer('demarrer_serveur_wifi', { port: 0, snapshotJson });
  if (!demarrage.ok) throw new Error(demarrage.erreur);
  const urlServeur = `${JSON.parse(demarrage.resultat).url_base}/api/wifi/info`;
  const corps = await (await fetch(urlServeur)).text();
  nginx = await lancerNginx(dossierNginx, corps);
  const corpsNginx = await (await fetch(nginx.url)).text();
  if (corpsNginx !== corps) throw new Error('nginx ne sert pas le même corps');
  console.log(
    `GET /api/wifi/info, corps de ${Buffer.byteLength(corps)} octets, wrk ${CONNEXIONS} connexions, ${secondes} s par mesure, médiane de ${MESURES}`,
  );

  for (const [libelle, enTetes] of [
    ['connexions gardées', []],
    ['une requête par connexion', ['Connection: close']],
  ]) {
    const serveur = [];
    const reference = [];
    for (let i = 0; i < MESURES; i += 1) {
      serveur.push(wrk(urlServeur, enTetes));
      reference.push(wrk(nginx.url, enTetes));
    }
    const [nous, eux] = [mediane(serveur), mediane(reference)];
    console.log(
      `${libelle.padEnd(26)} serveur local ${nous.toFixed(0).padStart(7)} req/s   nginx ${eux.toFixed(0).padStart(7)} req/s   rapport ${(nous / eux).toFixed(2)}×`,
    );
  }
} finally {
  nginx?.processus.kill('SIGTERM');
  if (nginx) await new Promise((r) => nginx.processus.on('exit', r));
  pilote.stdin.end();
  await new Promise((r) => pilote.on('exit', r));
  rmSync(dossier, { recursive: true, force: true });
  rmSync(dossierNginx, { recursive: true, force: true });
}
