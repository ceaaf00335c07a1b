// Le serveur local face à un appareil malveillant du bureau (127.0.0.2) : un appareil honnête
// (127.0.0.3) reste servi, la mémoire reste bornée, rien d'acquitté n'est perdu.
import assert from 'node:assert/strict';
import { appendFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  Pilote,
  compte,
  corpsDeQuatreMio,
  memoireMo,
  ouvrir,
  remplirTableDeMuettes,
  requete,
  requeteBrute,
} from './outils.mjs';

const ATTAQUANT = '127.0.0.2';
const HONNETE = '127.0.0.3';
const snapshot = {
  comptes: [compte],
  invitations: [{ code: '482913', collaborateur_id: 'c1', statut: 'active' }],
};

async function connecter(port, depuis = HONNETE) {
  const reponse = await requete(port, 'POST', '/api/wifi/login', {
    corps: { identifiant: 'awa', pin_hash_hex: 'p1' },
    depuis,
  });
  assert.equal(reponse.statut, 200, reponse.texte);
  return reponse.json().token;
}

async function connecterRole(port, identifiant) {
  const reponse = await requete(port, 'POST', '/api/wifi/login', {
    corps: { identifiant, pin_hash_hex: 'p1' },
    depuis: HONNETE,
  });
  assert.equal(reponse.statut, 200, reponse.texte);
  return reponse.json().token;
}

test('2 000 connexions muettes ou goutte à goutte d’une adresse : « info » répond en moins d’1 s à une autre', async () => {
  const pilote = new Pilote();
  const prises = [];
  try {
    const { port } = await pilote.demarrer(snapshot);
    for (let i = 0; i < 2000; i++) prises.push(await ouvrir(port, ATTAQUANT));
    const goutte = setInterval(() => {
      for (const prise of prises.slice(0, 128)) if (!prise.destroyed) prise.write('G');
    }, 3000);
    try {
      const debut = performance.now();
      const info = await requete(port, 'GET', '/api/wifi/info', { depuis: HONNETE });
      const duree = performance.now() - debut;
      assert.equal(info.statut, 200);
      assert.ok(duree < 1000, `info en ${Math.round(duree)} ms`);
    } finally {
      clearInterval(goutte);
    }
  } finally {
    for (const prise of prises) prise.destroy();
    await pilote.arreter();
  }
});

test('128 corps de 4 Mio à la fois sur chaque route : 413 ou 401 dès les en-têtes, moins de 300 Mo', async () => {
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer(snapshot);
    // Les en-têtes annoncent 4 Mio ; le début du corps suit, le serveur doit refuser sans
    // attendre la suite.
    const debutCorps = '[' + '{},'.repeat(20_000);
    for (const route of ['login', 'rejoindre', 'logout', 'mutate']) {
      const reponses = await Promise.all(
        Array.from({ length: 128 }, (_, i) =>
          requeteBrute(
            port,
            `POST /api/wifi/${route} HTTP/1.1\r\nContent-Type: application/json\r\n` +
              `Content-Length: ${4 * 1024 * 1024}\r\n\r\n${debutCorps}`,
            { depuis: `127.0.${1 + (i % 8)}.2` },
          ).catch(() => null),
        ),
      );
      for (const reponse of reponses.filter((r) => r?.complete))
        assert.ok([401, 413].includes(reponse.statut), `${route} : ${reponse.statut}`);
    }
    const pic = memoireMo(pilote.processus.pid, 'VmHWM');
    assert.ok(pic < 300, `pic de ${Math.round(pic)} Mo`);
  } finally {
    await pilote.arreter();
  }
});

test('128 corps complets de 4 Mio à la fois, session valable de chaque rôle, sur chaque route : moins de 300 Mo, mémoire rendue ensuite', async () => {
  const roles = ['gestionnaire', 'operateur', 'lecteur'];
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer({
      comptes: roles.map((role) => ({ ...compte, id: role, identifiant: role, role })),
    });
    const jetons = [];
    for (const role of roles) jetons.push(await connecterRole(port, role));
    // Un lecteur est refusé dès les en-têtes : le reste du corps n'est jamais attendu.
    const lecteur = await requeteBrute(
      port,
      `POST /api/wifi/mutate HTTP/1.1\r\nContent-Type: application/json\r\n` +
        `Authorization: Bearer ${jetons[2]}\r\nContent-Length: ${4 * 1024 * 1024}\r\n\r\n[{},`,
    );
    assert.equal(lecteur.statut, 403);
    assert.equal(lecteur.json().erreur, 'Rôle Lecteur : accès strictement en lecture seule.');

    const repos = memoireMo(pilote.processus.pid);
    const corps = corpsDeQuatreMio();
    const envois = [
      ...jetons.map((jeton) => ['POST', '/api/wifi/mutate', jeton]),
      ...['login', 'rejoindre', 'logout'].map((route) => ['POST', `/api/wifi/${route}`, jetons[0]]),
      ['GET', '/api/wifi/snapshot', jetons[0]],
      ['GET', '/', jetons[0]],
    ];
    for (const [methode, chemin, jeton] of envois) {
      const reponses = await Promise.all(
        Array.from({ length: 128 }, (_, i) =>
          requeteBrute(
            port,
            `${methode} ${chemin} HTTP/1.1\r\nContent-Type: application/json\r\n` +
              `Authorization: Bearer ${jeton}\r\nContent-Length: ${corps.length}\r\n\r\n${corps}`,
            { depuis: `127.0.${1 + (i % 8)}.2` },
          ).catch(() => null),
        ),
      );
      // Un refus dès les en-têtes peut couper l'envoi du corps : seules les réponses reçues
      // sont lues, et aucune n'est un succès d'écriture.
      for (const reponse of reponses.filter((r) => r?.complete))
        assert.ok(
          [200, 400, 403, 413].includes(reponse.statut) &&
            !(chemin === '/api/wifi/mutate' && reponse.statut === 200),
          `${chemin} : ${reponse.statut}`,
        );
    }
    const pic = memoireMo(pilote.processus.pid, 'VmHWM');
    assert.ok(pic < 300, `pic de ${Math.round(pic)} Mo`);
    // La mémoire est rendue dès la fin du dernier gros corps, avant la réponse suivante.
    assert.equal((await requete(port, 'GET', '/api/wifi/info')).statut, 200);
    const apres = memoireMo(pilote.processus.pid);
    assert.ok(
      apres < repos + 40,
      `${Math.round(apres)} Mo après, ${Math.round(repos)} Mo au repos`,
    );
    assert.equal((await pilote.json('tirer_mutations_wifi')).mutations.length, 0);
  } finally {
    await pilote.arreter();
  }
});

test('table des connexions pleine de muettes : un nouveau venu est servi, la plus ancienne de l’adresse qui en tient le plus cède sa place', async () => {
  const pilote = new Pilote();
  const parAdresse = new Map();
  try {
    const { port } = await pilote.demarrer(snapshot);
    for (const [adresse, prises] of await remplirTableDeMuettes(port))
      parAdresse.set(adresse, prises);
    const fermees = new Set();
    for (const prises of parAdresse.values())
      for (const prise of prises) prise.on('close', () => fermees.add(prise));
    const [plusAncienne] = parAdresse.get('127.0.10.1');
    const [cedee] = parAdresse.get('127.0.12.1');

    const info = await requete(port, 'GET', '/api/wifi/info', { depuis: HONNETE });
    assert.equal(info.statut, 200);
    if (!cedee.destroyed) await new Promise((resoudre) => cedee.on('close', resoudre));
    assert.equal(fermees.has(plusAncienne), false);
    assert.deepEqual([...fermees], [cedee]);
  } finally {
    for (const prises of parAdresse.values()) for (const prise of prises) prise.destroy();
    await pilote.arreter();
  }
});

test('arrêt brutal après un 200 : la modification reste à tirer après le redémarrage', async () => {
  const premier = new Pilote();
  const { port } = await premier.demarrer(snapshot);
  const jeton = await connecter(port);
  const mutation = {
    op_uuid: 'op-crash',
    type: 'upsert',
    table: 'conges_absences',
    record: { id: 'f1', motif: 'repos' },
  };
  const acceptee = await requete(port, 'POST', '/api/wifi/mutate', { jeton, corps: mutation });
  assert.equal(acceptee.statut, 200);
  premier.processus.kill('SIGKILL');
  await premier.fin;

  const second = new Pilote(premier.dossier);
  try {
    const { port: port2 } = await second.demarrer(snapshot);
    const tirage = await second.json('tirer_mutations_wifi');
    assert.deepEqual(
      tirage.mutations.map((m) => m.op_uuid),
      ['op-crash'],
    );
    const rejeu = await requete(port2, 'POST', '/api/wifi/mutate', { jeton, corps: mutation });
    assert.equal(rejeu.json().idempotent, true);
  } finally {
    await second.arreter();
    premier.proprietaireDossier = true;
    await premier.arreter().catch(() => {});
  }
});

test('arrêt brutal avec un journal non vide et une fin arrachée : rien d’acquitté ne se perd ni ne revient deux fois', async () => {
  const premier = new Pilote();
  const { port } = await premier.demarrer(snapshot);
  const jeton = await connecter(port);
  const muter = (op) =>
    requete(port, 'POST', '/api/wifi/mutate', {
      jeton,
      corps: { op_uuid: op, type: 'upsert', table: 'conges_absences', record: { id: op } },
      depuis: HONNETE,
    });
  assert.equal((await muter('tire')).statut, 200);
  assert.deepEqual(
    (await premier.json('tirer_mutations_wifi')).mutations.map((m) => m.op_uuid),
    ['tire'],
  );
  const ops = Array.from({ length: 12 }, (_, i) => `journal-${i}`);
  for (const reponse of await Promise.all(ops.map(muter))) assert.equal(reponse.statut, 200);
  premier.processus.kill('SIGKILL');
  await premier.fin;
  const journal = path.join(
    premier.dossier,
    'TANDIK',
    'org.tandik.rodarev.app',
    'wifi_state.journal',
  );
  assert.ok(statSync(journal).size > 0);
  appendFileSync(journal, '4096 0123abcd\n{"generation":');

  const second = new Pilote(premier.dossier);
  try {
    const { port: port2 } = await second.demarrer(snapshot);
    const tirage = await second.json('tirer_mutations_wifi');
    assert.deepEqual(tirage.mutations.map((m) => m.op_uuid).sort(), [...ops].sort());
    for (const op of ['tire', ops[0]]) {
      const rejeu = await requete(port2, 'POST', '/api/wifi/mutate', {
        jeton,
        corps: { op_uuid: op, type: 'upsert', table: 'conges_absences', record: { id: op } },
      });
      assert.equal(rejeu.json().idempotent, true, op);
    }
  } finally {
    await second.arreter();
    premier.proprietaireDossier = true;
    await premier.arreter().catch(() => {});
  }
});

test('modifications refusées : tables hors modules, op_uuid trop long, version hors des entiers exacts', async () => {
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer(snapshot);
    const jeton = await connecter(port);
    const cas = [
      { table: 'comptes' },
      { table: '__proto__' },
      { table: 'journal' },
      { table: '../x' },
      { table: 'x'.repeat(10_000) },
      { table: 'conges_absences', op_uuid: 'o'.repeat(65) },
      { table: 'conges_absences', base_version: 2 ** 53 },
    ];
    for (const [i, c] of cas.entries()) {
      const corps = { op_uuid: `op-${i}`, type: 'upsert', record: { id: 'f' }, ...c };
      const reponse = await requete(port, 'POST', '/api/wifi/mutate', { jeton, corps });
      assert.equal(reponse.statut, 400, JSON.stringify(c).slice(0, 60));
    }
    assert.equal((await pilote.json('tirer_mutations_wifi')).mutations.length, 0);
  } finally {
    await pilote.arreter();
  }
});

test('codes d’invitation et connexions manquées freinés par adresse ; un collègue n’est pas bloqué', async () => {
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer(snapshot);
    const statuts = [];
    for (let i = 0; i < 8; i++) {
      const reponse = await requete(port, 'POST', '/api/wifi/rejoindre', {
        corps: { code: String(100000 + i) },
        depuis: ATTAQUANT,
      });
      statuts.push(reponse.statut);
    }
    assert.deepEqual(statuts, [404, 404, 404, 404, 404, 429, 429, 429]);
    const honnete = await requete(port, 'POST', '/api/wifi/rejoindre', {
      corps: { code: '482913' },
      depuis: HONNETE,
    });
    assert.equal(honnete.statut, 200);

    for (let i = 0; i < 6; i++)
      await requete(port, 'POST', '/api/wifi/login', {
        corps: { identifiant: 'awa', pin_hash_hex: 'faux' },
        depuis: ATTAQUANT,
      });
    const bloque = await requete(port, 'POST', '/api/wifi/login', {
      corps: { identifiant: 'awa', pin_hash_hex: 'p1' },
      depuis: ATTAQUANT,
    });
    assert.equal(bloque.statut, 429);
    await connecter(port, HONNETE);
  } finally {
    await pilote.arreter();
  }
});

test('page d’un autre site : type text/plain refusé (415), nom d’hôte étranger refusé (403)', async () => {
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer(snapshot);
    const corps = JSON.stringify({ identifiant: 'awa', pin_hash_hex: 'faux' });
    const texte = await requeteBrute(
      port,
      `POST /api/wifi/login HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nContent-Type: text/plain\r\nContent-Length: ${corps.length}\r\n\r\n${corps}`,
    );
    assert.equal(texte.statut, 415);
    const rebinding = await requete(port, 'GET', '/api/wifi/info', {
      enTetes: ['Host: piege.example:' + port],
    });
    assert.equal(rebinding.statut, 403);
    assert.equal((await requete(port, 'GET', '/api/wifi/info')).statut, 200);
  } finally {
    await pilote.arreter();
  }
});

test('corps plus court que sa longueur annoncée au bout du délai : abandonné, pas traité', async () => {
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer(snapshot);
    const corps = JSON.stringify({ code: '482913' });
    const debut = performance.now();
    const reponse = await requeteBrute(
      port,
      `POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: ${corps.length + 10}\r\n\r\n${corps}`,
    );
    assert.equal(reponse.brut.length, 0);
    assert.ok(performance.now() - debut < 15_000);
    const etat = await pilote.json('tirer_mutations_wifi');
    assert.equal(etat.invitations_maj, null);
  } finally {
    await pilote.arreter();
  }
});
