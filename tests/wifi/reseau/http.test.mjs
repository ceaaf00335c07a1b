// Couche HTTP du serveur local : lecture des requêtes, fichiers du client, méthodes.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { Pilote, requete, requeteBrute } from './outils.mjs';

const MARQUEUR = '<meta name="tandik-wifi-host" content="1" />';
const DIST = process.env.DOSSIER_DIST;
const page = readFileSync(path.join(DIST, 'index.html'), 'utf8');

let pilote;
let port;

before(async () => {
  pilote = new Pilote();
  const etat = await pilote.demarrer({
    invitations: [{ code: '111111', collaborateur_id: 'c1' }],
    comptes: [{ id: 'c1', identifiant: 'awa', actif: true }],
  });
  port = etat.port;
});
after(() => pilote.arreter());

test('la page du client porte le marqueur, le fichier index.html non', async () => {
  const pageMarquee = page.replaceAll('</head>', `${MARQUEUR}</head>`);
  for (const chemin of [
    '/',
    '/rejoindre-equipe?invite=123456',
    '/rejoindre-equipe/',
    '/api/wifi/mutate',
    '/api/wifi/login',
    '/parametres',
  ]) {
    const reponse = await requete(port, 'GET', chemin);
    assert.equal(reponse.statut, 200, chemin);
    assert.equal(reponse.entete('Content-Type'), 'text/html; charset=utf-8', chemin);
    assert.equal(reponse.texte, pageMarquee, chemin);
  }
  const brut = await requete(port, 'GET', '/index.html');
  assert.equal(brut.texte, page);
  assert.ok(!brut.texte.includes(MARQUEUR));
});

test('ressource intégrée avec son type, HEAD sans corps', async () => {
  const feuille = readdirSync(path.join(DIST, 'assets')).find((nom) => nom.endsWith('.css'));
  const reponse = await requete(port, 'GET', `/assets/${feuille}`);
  assert.equal(reponse.statut, 200);
  assert.equal(reponse.entete('Content-Type'), 'text/css; charset=utf-8');
  assert.equal(reponse.texte, readFileSync(path.join(DIST, 'assets', feuille), 'utf8'));

  for (const chemin of ['/', `/assets/${feuille}`, '/absent.png']) {
    const get = await requete(port, 'GET', chemin);
    const head = await requete(port, 'HEAD', chemin);
    assert.equal(head.statut, get.statut, chemin);
    assert.deepEqual(head.enTetes, get.enTetes, chemin);
    assert.equal(head.corps.length, 0, chemin);
  }
  const icone = readdirSync(path.join(DIST, 'icones')).find((nom) => nom.endsWith('.svg'));
  const svg = await requete(port, 'GET', `/icones/${icone}`);
  assert.equal(svg.statut, 200);
  assert.equal(svg.entete('Content-Type'), 'image/svg+xml');

  const headApi = await requete(port, 'HEAD', '/api/wifi/info');
  assert.equal(headApi.entete('Content-Type'), 'text/html; charset=utf-8');
});

test('fichier absent ou chemin remontant : 404', async () => {
  for (const chemin of [
    '/absent.js',
    '/../CMakeLists.txt',
    '/assets/../index.html',
    '/%2e%2e/%2e%2e/etc/passwd.txt',
    '/..%2fdist%2findex.html',
  ]) {
    const reponse = await requete(port, 'GET', chemin);
    assert.equal(reponse.statut, 404, chemin);
    assert.equal(reponse.entete('Content-Type'), 'text/plain', chemin);
    assert.equal(reponse.texte, 'Not Found', chemin);
  }
});

test('méthodes : OPTIONS 204, PUT et POST sur une route GET 405', async () => {
  const options = await requete(port, 'OPTIONS', '/api/wifi/login');
  assert.equal(options.statut, 204);
  assert.equal(options.raison, 'No Content');
  assert.equal(options.entete('Content-Length'), '0');
  assert.equal(options.entete('Content-Type'), 'text/plain');
  for (const [methode, chemin] of [
    ['PUT', '/api/wifi/mutate'],
    ['POST', '/api/wifi/info'],
    ['DELETE', '/'],
    ['PATCH', '/index.html'],
  ]) {
    const reponse = await requete(port, methode, chemin);
    assert.equal(reponse.statut, 405, `${methode} ${chemin}`);
    assert.equal(reponse.raison, 'Method Not Allowed');
    assert.equal(reponse.texte, 'Method Not Allowed');
  }
  assert.equal((await requete(port, 'get', '/api/wifi/info')).statut, 200);
});

test('requête découpée en nombreux segments, corps après les en-têtes', async () => {
  const corps = JSON.stringify({ code: '111111' });
  const texte = `POST /api/wifi/rejoindre HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: ${corps.length}\r\n\r\n`;
  const morceaux = [...texte.match(/.{1,5}/gs), corps.slice(0, 4), corps.slice(4)];
  const reponse = await requeteBrute(port, morceaux, { pauseMs: 5 });
  assert.equal(reponse.statut, 200, reponse.texte);
  assert.equal(reponse.json().identifiant, 'awa');
});

test('longueur annoncée : corps coupé ; illisible, la requête est refusée (400)', async () => {
  const corps = JSON.stringify({ code: '111111' });
  const avecSurplus = await requeteBrute(
    port,
    `POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: ${corps.length}\r\n\r\n${corps}}}}}}}}}}`,
  );
  assert.equal(avecSurplus.statut, 200);
  for (const [methode, chemin] of [
    ['POST', '/api/wifi/rejoindre'],
    ['POST', '/api/wifi/logout'],
    ['GET', '/api/wifi/snapshot'],
    ['GET', '/'],
  ])
    for (const longueur of ['-5', 'abc', '', '1 2']) {
      const refusee = await requeteBrute(
        port,
        `${methode} ${chemin} HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: ${longueur}\r\n\r\n${corps}`,
      );
      assert.equal(refusee.statut, 400, `${methode} ${chemin} « ${longueur} »`);
      assert.deepEqual(refusee.json(), { ok: false, erreur: 'Longueur de contenu invalide.' });
    }
  const plus = await requeteBrute(
    port,
    `POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: +${corps.length}\r\n\r\n${corps}`,
  );
  assert.equal(plus.statut, 200);
});

test('en-têtes de 70 000 octets sans ligne vide, ligne de requête incomplète : fermeture sans réponse', async () => {
  const enorme = await requeteBrute(port, 'GET / HTTP/1.1\r\n' + 'X: y\r\n'.repeat(11_667));
  assert.equal(enorme.brut.length, 0);
  const incomplete = await requeteBrute(port, 'GET\r\n\r\n');
  assert.equal(incomplete.brut.length, 0);
  assert.equal((await requete(port, 'GET', '/api/wifi/info')).statut, 200);
});

test('corps non JSON ou trop imbriqué : objet vide', async () => {
  for (const corps of [
    'pas du json',
    '['.repeat(30_000) + ']'.repeat(30_000),
    '{"code":' + '['.repeat(600) + ']'.repeat(600) + '}',
  ]) {
    const reponse = await requete(port, 'POST', '/api/wifi/rejoindre', { corps });
    assert.equal(reponse.statut, 404);
  }
  assert.equal((await requete(port, 'GET', '/api/wifi/info')).statut, 200);
});
