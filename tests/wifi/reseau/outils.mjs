// Outils des tests par le réseau : le pilote du serveur local et des requêtes HTTP brutes, sur
// 127.0.0.1 seulement, chacune bornée dans le temps.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

export const ADRESSE = '127.0.0.1';
// Compte de gestionnaire des essais : identifiant « awa », empreinte de PIN « p1 ».
export const compte = {
  id: 'c1',
  identifiant: 'awa',
  role: 'gestionnaire',
  actif: true,
  pin_hash_hex: 'p1',
  mot_de_passe_hash_hex: '',
};
const DELAI_MAX_MS = 20_000;

export class Pilote {
  constructor(dossierDonnees) {
    this.dossier = dossierDonnees ?? mkdtempSync(path.join(os.tmpdir(), 'tandik-wifi-'));
    this.proprietaireDossier = !dossierDonnees;
    this.processus = spawn(
      process.env.PILOTE_WIFI,
      ['--local', '--dossier-donnees', this.dossier],
      { stdio: ['pipe', 'pipe', 'inherit'] },
    );
    this.attentes = [];
    readline.createInterface({ input: this.processus.stdout }).on('line', (ligne) => {
      this.attentes.shift()?.(JSON.parse(ligne));
    });
    this.fin = new Promise((resoudre) => this.processus.on('exit', resoudre));
  }

  // Résultat { ok, resultat } ou { ok, erreur } d'une commande.
  commande(commande, args = {}) {
    return new Promise((resoudre, rejeter) => {
      const minuterie = setTimeout(
        () => rejeter(new Error(`commande ${commande} sans réponse`)),
        DELAI_MAX_MS,
      );
      this.attentes.push((reponse) => {
        clearTimeout(minuterie);
        resoudre(reponse);
      });
      this.processus.stdin.write(JSON.stringify({ commande, arguments: args }) + '\n');
    });
  }

  // Résultat JSON d'une commande qui doit réussir.
  async json(commande, args = {}) {
    const reponse = await this.commande(commande, args);
    if (!reponse.ok) throw new Error(`${commande} : ${reponse.erreur}`);
    return JSON.parse(reponse.resultat);
  }

  async demarrer(snapshot, port = 0) {
    return this.json('demarrer_serveur_wifi', { port, snapshotJson: JSON.stringify(snapshot) });
  }

  async arreter({ garderDossier = false } = {}) {
    this.processus.stdin.end();
    const minuterie = setTimeout(() => this.processus.kill('SIGKILL'), DELAI_MAX_MS);
    await this.fin;
    clearTimeout(minuterie);
    if (this.proprietaireDossier && !garderDossier)
      rmSync(this.dossier, { recursive: true, force: true });
  }
}

// Découpe une réponse brute : ligne d'état, en-têtes dans l'ordre, corps.
export function analyserReponse(octets) {
  const fin = octets.indexOf('\r\n\r\n');
  if (fin < 0) return { brut: octets, complete: false };
  const [ligneEtat, ...lignes] = octets.subarray(0, fin).toString('latin1').split('\r\n');
  const [, statut, ...raison] = ligneEtat.split(' ');
  const enTetes = lignes.map((ligne) => {
    const i = ligne.indexOf(':');
    return [ligne.slice(0, i), ligne.slice(i + 2)];
  });
  const corps = octets.subarray(fin + 4);
  return {
    complete: true,
    statut: Number(statut),
    raison: raison.join(' '),
    enTetes,
    entete: (nom) => enTetes.find(([n]) => n.toLowerCase() === nom.toLowerCase())?.[1],
    corps,
    texte: corps.toString('utf8'),
    json: () => JSON.parse(corps.toString('utf8')),
  };
}

// Envoie les morceaux (avec une pause entre eux) et lit la réponse jusqu'à la fin de son corps
// (Content-Length) ou jusqu'à la fermeture par le serveur : une connexion gardée n'attend pas son
// délai d'inactivité. `depuis` : adresse locale de l'appareil simulé (127.0.0.0/8 seulement).
export function requeteBrute(port, morceaux, { pauseMs = 0, depuis } = {}) {
  const liste = Array.isArray(morceaux) ? morceaux : [morceaux];
  return new Promise((resoudre, rejeter) => {
    const recus = [];
    const prise = net.connect({ port, host: ADRESSE, localAddress: depuis });
    const minuterie = setTimeout(() => {
      prise.destroy();
      rejeter(new Error('réponse non terminée'));
    }, DELAI_MAX_MS);
    const finir = () => {
      clearTimeout(minuterie);
      resoudre(analyserReponse(Buffer.concat(recus)));
    };
    prise.on('data', (donnees) => {
      recus.push(donnees);
      const reponse = analyserReponse(Buffer.concat(recus));
      if (reponse.complete && reponse.corps.length >= Number(reponse.entete('Content-Length') ?? 0))
        prise.destroy();
    });
    prise.on('error', () => {});
    prise.on('close', finir);
    prise.on('connect', async () => {
      for (const [i, morceau] of liste.entries()) {
        if (i > 0 && pauseMs) await new Promise((r) => setTimeout(r, pauseMs));
        if (!prise.destroyed) prise.write(morceau);
      }
    });
  });
}

export function requete(port, methode, chemin, { corps, jeton, enTetes = [], depuis } = {}) {
  const contenu =
    corps === undefined ? '' : typeof corps === 'string' ? corps : JSON.stringify(corps);
  // Une requête par connexion : une réponse à HEAD annonce un corps qu'elle n'envoie pas.
  const lignes = [
    `${methode} ${chemin} HTTP/1.1`,
    `Host: ${ADRESSE}:${port}`,
    'Connection: close',
    ...enTetes,
  ];
  if (jeton) lignes.push(`Authorization: Bearer ${jeton}`);
  if (contenu) {
    lignes.push('Content-Type: application/json');
    lignes.push(`Content-Length: ${Buffer.byteLength(contenu)}`);
  }
  return requeteBrute(port, lignes.join('\r\n') + '\r\n\r\n' + contenu, { depuis });
}

// Connexion ouverte sans rien envoyer ; résolue même si le serveur la refuse.
export function ouvrir(port, depuis) {
  return new Promise((resoudre) => {
    const prise = net.connect({ port, host: ADRESSE, localAddress: depuis }, () => resoudre(prise));
    prise.on('error', () => resoudre(prise));
  });
}

// Mémoire résidente du processus en Mo : actuelle (VmRSS) ou au plus haut (VmHWM).
export function memoireMo(pid, champ = 'VmRSS') {
  const ligne = readFileSync(`/proc/${pid}/status`, 'utf8').match(
    new RegExp(`${champ}:\\s+(\\d+)`),
  );
  return Number(ligne[1]) / 1024;
}

// Corps JSON valable de 4 Mio exactement, fait de petits objets : « [{},{},…] ».
export function corpsDeQuatreMio() {
  const taille = 4 * 1024 * 1024;
  const objets = Math.floor((taille - 1) / 3);
  return '[' + '{},'.repeat(objets - 1) + '{}' + ' '.repeat((taille - 1) % 3) + ']';
}

// Table des connexions pleine (512) de connexions muettes : 33 adresses en tiennent 15, une en
// tient 1, puis la dernière ouverte en tient 16, le plus. Rend les prises par adresse, dans
// l'ordre d'ouverture (la première de toutes est la plus ancienne).
export async function remplirTableDeMuettes(port) {
  const repartition = [
    ...Array.from({ length: 33 }, (_, i) => [`127.0.10.${i + 1}`, 15]),
    ['127.0.11.1', 1],
    ['127.0.12.1', 16],
  ];
  const parAdresse = new Map();
  for (const [adresse, nombre] of repartition) {
    const prises = [];
    for (let i = 0; i < nombre; i++) prises.push(await ouvrir(port, adresse));
    parAdresse.set(adresse, prises);
  }
  return parAdresse;
}
