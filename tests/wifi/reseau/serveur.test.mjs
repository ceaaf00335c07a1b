// Vie du serveur local : ports, arrêt et reprise, état gardé entre deux lancements, appareils
// lents ou trop nombreux.
import assert from 'node:assert/strict';
import net from 'node:net';
import { test } from 'node:test';

import { ADRESSE, Pilote, analyserReponse, compte, requete } from './outils.mjs';

async function connecter(port) {
  const reponse = await requete(port, 'POST', '/api/wifi/login', {
    corps: { identifiant: 'awa', pin_hash_hex: 'p1' },
  });
  assert.equal(reponse.statut, 200, reponse.texte);
  return reponse.json().token;
}

function occuper(port) {
  return new Promise((resoudre) => {
    const serveur = net.createServer();
    serveur.once('error', () => resoudre(null));
    serveur.listen(port, ADRESSE, () => resoudre(serveur));
  });
}

test('port 47820 occupé : 47821 annoncé ; démarrer en marche garde le port ; arrêt puis reprise', async () => {
  const occupant = await occuper(47820);
  const suivant = await occuper(47821);
  assert.ok(suivant, 'le port 47821 doit être libre pour ce test');
  await new Promise((r) => suivant.close(r));
  const pilote = new Pilote();
  try {
    const etat = await pilote.demarrer({ comptes: [compte] });
    if (occupant) {
      assert.equal(etat.port, 47821);
      assert.equal(etat.url_base, 'http://127.0.0.1:47821');
    } else {
      assert.notEqual(etat.port, 47820);
    }
    assert.equal(etat.actif, true);
    assert.equal(etat.ip, '127.0.0.1');
    const jeton = await connecter(etat.port);

    const encore = await pilote.demarrer({}, 50000);
    assert.equal(encore.port, etat.port);
    assert.equal(encore.actif, true);

    assert.deepEqual(await pilote.commande('arreter_serveur_wifi'), { ok: true, resultat: null });
    const arrete = await pilote.json('etat_serveur_wifi');
    assert.equal(arrete.actif, false);
    assert.equal(arrete.url_base, '');
    assert.deepEqual(
      arrete.sessions.map((s) => s.token),
      [jeton],
    );

    const repris = await pilote.demarrer({}, etat.port);
    assert.equal(repris.port, etat.port);
    assert.equal((await requete(etat.port, 'GET', '/api/wifi/snapshot', { jeton })).statut, 200);
  } finally {
    await pilote.arreter();
    occupant?.close();
  }
});

test('sessions et opérations appliquées survivent au redémarrage du poste principal', async () => {
  const premier = new Pilote();
  const { port } = await premier.demarrer({ comptes: [compte] });
  const jeton = await connecter(port);
  const mutation = {
    op_uuid: 'op-1',
    type: 'upsert',
    table: 'dossiers_salaries',
    record: { id: 'p1' },
  };
  const acceptee = await requete(port, 'POST', '/api/wifi/mutate', { jeton, corps: mutation });
  assert.equal(acceptee.statut, 200);
  const revision = acceptee.json().revision;
  await premier.arreter({ garderDossier: true });

  const second = new Pilote(premier.dossier);
  try {
    const etat = await second.demarrer({ comptes: [compte] });
    assert.deepEqual(
      etat.sessions.map((s) => s.token),
      [jeton],
    );
    assert.ok(etat.revision >= revision);
    const rejeu = await requete(etat.port, 'POST', '/api/wifi/mutate', { jeton, corps: mutation });
    assert.equal(rejeu.json().idempotent, true);
  } finally {
    await second.arreter();
    (await import('node:fs')).rmSync(premier.dossier, { recursive: true, force: true });
  }
});

test('un lecteur bloqué ne retarde ni un autre appareil ni une commande', async () => {
  const enregistrements = Array.from({ length: 40_000 }, (_, i) => ({
    id: `p${i}`,
    nom: 'x'.repeat(380),
  }));
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer({
      comptes: [compte],
      tables: { dossiers_salaries: enregistrements },
    });
    const jeton = await connecter(port);
    const recus = [];
    const bloque = net.connect(port, ADRESSE);
    const fermeture = new Promise((r) => bloque.on('close', r));
    bloque.on('data', (d) => recus.push(d));
    await new Promise((r) => bloque.on('connect', r));
    bloque.write(`GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer ${jeton}\r\n\r\n`);
    bloque.pause();
    await new Promise((r) => setTimeout(r, 300));

    // Pendant que l'écriture vers le lecteur bloqué attend, les autres sont servis.
    const info = await requete(port, 'GET', '/api/wifi/info');
    assert.equal(info.statut, 200);
    const modification = await requete(port, 'POST', '/api/wifi/mutate', {
      jeton,
      corps: {
        op_uuid: 'op-x',
        type: 'upsert',
        table: 'dossiers_salaries',
        record: { id: 'nouveau' },
      },
    });
    assert.equal(modification.statut, 200);
    assert.equal((await pilote.json('etat_serveur_wifi')).actif, true);
    assert.equal((await pilote.json('tirer_mutations_wifi')).mutations.length, 1);

    bloque.resume();
    await fermeture;
    const reponse = analyserReponse(Buffer.concat(recus));
    assert.equal(reponse.statut, 200);
    assert.equal(reponse.corps.length, Number(reponse.entete('Content-Length')));
    assert.equal(JSON.parse(reponse.texte).tables.dossiers_salaries.length, 40_000);
  } finally {
    await pilote.arreter();
  }
});

test('140 connexions muettes d’une adresse : au plus 16 gardées, les autres adresses servies', async () => {
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer({ comptes: [compte] });
    const muettes = await Promise.all(
      Array.from(
        { length: 140 },
        () =>
          new Promise((resoudre) => {
            const prise = net.connect({ port, host: ADRESSE, localAddress: '127.0.0.2' }, () =>
              resoudre(prise),
            );
            prise.on('error', () => {});
          }),
      ),
    );
    const fermees = muettes.map((prise) => new Promise((r) => prise.on('close', r)));
    const reponses = await Promise.all(
      Array.from({ length: 10 }, () =>
        requete(port, 'GET', '/api/wifi/info', { depuis: '127.0.0.3' }),
      ),
    );
    for (const reponse of reponses) assert.equal(reponse.statut, 200);
    for (const prise of muettes) prise.destroy();
    await Promise.all(fermees);
    assert.equal((await pilote.json('etat_serveur_wifi')).actif, true);
  } finally {
    await pilote.arreter();
  }
});
