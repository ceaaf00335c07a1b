// Protocole complet d'un appareil secondaire, conduit de l'extérieur par HTTP.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import { Pilote, requete } from './outils.mjs';

const MAINTENANT = Date.now();
const snapshot = {
  app_nom: 'TANDIK Rodarev OD Aze',
  app_version: '1.0.1',
  identifiant_paquet: 'org.exemple.tandik.app',
  structure: { nomOrganisme: 'Clinique du Plateau' },
  comptes: [
    {
      id: 'c-op',
      identifiant: 'awa',
      nom_complet: 'Awa Diallo',
      role: 'operateur',
      actif: true,
      sel_hex: 's1',
      pin_hash_hex: 'p1',
      mot_de_passe_hash_hex: '',
      premier_acces: true,
    },
    {
      id: 'c-lec',
      identifiant: 'lecteur1',
      nom_complet: 'Léa',
      role: 'lecteur',
      actif: true,
      sel_hex: 's2',
      pin_hash_hex: 'p2',
      mot_de_passe_hash_hex: 'm2',
      premier_acces: false,
    },
    {
      id: 'c-gest',
      identifiant: 'Gest',
      nom_complet: 'Gérant',
      role: 'gestionnaire',
      actif: true,
      sel_hex: 's3',
      pin_hash_hex: 'p3',
      mot_de_passe_hash_hex: 'm3',
      premier_acces: false,
    },
  ],
  invitations: [
    {
      code: '482913',
      collaborateur_id: 'c-op',
      identifiant: 'awa',
      statut: 'active',
      expire_le_ms: MAINTENANT + 900_000,
    },
  ],
  tables: {
    dossiers_salaries: [
      { id: 'p1', nom: 'Mbemba', version_enregistrement: 5, cree_le: '2025-01-02T03:04:05.006Z' },
    ],
  },
  tombstones: [],
};

let pilote;
let port;
const jetons = {};

async function connecter(identifiant, pin, mdp = '') {
  const reponse = await requete(port, 'POST', '/api/wifi/login', {
    corps: {
      identifiant,
      pin_hash_hex: pin,
      mot_de_passe_hash_hex: mdp,
      device_label: `Téléphone de ${identifiant}`,
    },
  });
  assert.equal(reponse.statut, 200, reponse.texte);
  return reponse.json().token;
}

function erreur(message) {
  return { ok: false, erreur: message };
}

before(async () => {
  pilote = new Pilote();
  port = (await pilote.demarrer(snapshot)).port;
});
after(() => pilote.arreter());

test('info sans session', async () => {
  const reponse = await requete(port, 'GET', '/api/wifi/info');
  assert.equal(reponse.statut, 200);
  assert.equal(
    reponse.texte,
    '{"app_nom":"TANDIK Rodarev OD Aze","app_version":"1.0.1","mode_principal":true,"revision":2,"structure_nom":"Clinique du Plateau"}',
  );
  assert.deepEqual(reponse.enTetes, [
    ['Content-Type', 'application/json; charset=utf-8'],
    ['Content-Length', String(reponse.corps.length)],
    ['Cache-Control', 'no-store'],
    ['Connection', 'close'],
  ]);
});

test('rejoindre avec un code puis premier accès', async () => {
  const inconnu = await requete(port, 'POST', '/api/wifi/rejoindre', { corps: { code: '000000' } });
  assert.equal(inconnu.statut, 404);
  assert.equal(inconnu.raison, 'Not Found');
  assert.deepEqual(inconnu.json(), erreur("Code d'invitation introuvable sur le poste principal."));

  const rejoint = await requete(port, 'POST', '/api/wifi/rejoindre', {
    corps: { code: ' 482913 ' },
  });
  assert.equal(rejoint.statut, 200);
  assert.equal(
    rejoint.texte,
    '{"a_mot_de_passe":false,"identifiant":"awa","nom_complet":"Awa Diallo","ok":true,"premier_acces":true,"role":"operateur","sel_hex":"s1"}',
  );

  const sel = await requete(port, 'GET', '/api/wifi/salt?identifiant=AWA');
  assert.deepEqual(sel.json(), {
    ok: true,
    sel_hex: 's1',
    a_mot_de_passe: false,
    premier_acces: true,
  });

  const sansRenouvellement = await requete(port, 'POST', '/api/wifi/login', {
    corps: { identifiant: 'awa', pin_hash_hex: 'p1', code_invite: '482913' },
  });
  assert.equal(sansRenouvellement.statut, 400);
  assert.equal(sansRenouvellement.raison, 'Bad Request');
  assert.deepEqual(
    sansRenouvellement.json(),
    erreur(
      'Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau PIN à 6 chiffres.',
    ),
  );

  const connexion = await requete(port, 'POST', '/api/wifi/login', {
    corps: {
      identifiant: ' Awa ',
      pin_hash_hex: 'p1',
      code_invite: '482913',
      nouveau_sel_hex: 'sel-neuf',
      nouveau_pin_hash_hex: 'pin-neuf',
      nouveau_mdp_hash_hex: 'mdp-neuf',
      device_label: 'Tablette accueil',
    },
  });
  assert.equal(connexion.statut, 200, connexion.texte);
  const corps = connexion.json();
  assert.match(corps.token, /^[0-9a-f]{64}$/);
  assert.deepEqual(corps.compte, {
    ...snapshot.comptes[0],
    sel_hex: '',
    pin_hash_hex: '',
    mot_de_passe_hash_hex: '',
    premier_acces: false,
  });
  assert.deepEqual(corps.structure, snapshot.structure);
  jetons.operateur = corps.token;

  const tirage = await pilote.json('tirer_mutations_wifi');
  assert.deepEqual(tirage.comptes_maj[0], {
    ...snapshot.comptes[0],
    sel_hex: 'sel-neuf',
    pin_hash_hex: 'pin-neuf',
    mot_de_passe_hash_hex: 'mdp-neuf',
    premier_acces: false,
  });
  assert.equal(tirage.invitations_maj[0].statut, 'consommee');
  assert.deepEqual(tirage.mutations, []);
  assert.equal(tirage.sessions.length, 1);
  assert.equal(tirage.sessions[0].token, jetons.operateur);
  assert.equal(tirage.sessions[0].device_label, 'Tablette accueil');

  const reutilise = await requete(port, 'POST', '/api/wifi/rejoindre', {
    corps: { code: '482913' },
  });
  assert.equal(reutilise.statut, 400);
  assert.deepEqual(reutilise.json(), erreur('Cette invitation a déjà été utilisée.'));
});

test('instantané selon la session', async () => {
  const sansJeton = await requete(port, 'GET', '/api/wifi/snapshot');
  assert.equal(sansJeton.statut, 401);
  assert.equal(sansJeton.raison, 'Unauthorized');
  assert.deepEqual(sansJeton.json(), erreur('Jeton de session manquant.'));
  const inconnu = await requete(port, 'GET', '/api/wifi/snapshot', { jeton: 'f'.repeat(64) });
  assert.deepEqual(inconnu.json(), erreur('Session inconnue ou expirée.'));

  const reponse = await requete(port, 'GET', '/api/wifi/snapshot', { jeton: jetons.operateur });
  assert.equal(reponse.statut, 200);
  const corps = reponse.json();
  assert.deepEqual(Object.keys(corps), [
    'compte',
    'ok',
    'revision',
    'structure',
    'tables',
    'tombstones',
  ]);
  assert.deepEqual(corps.tables, snapshot.tables);
  assert.equal(corps.compte.pin_hash_hex, '');
});

test('instantané négocié : étiquette, 304 et compression', async () => {
  const lire = (enTetes, jeton = jetons.operateur) =>
    requete(port, 'GET', '/api/wifi/snapshot', { jeton, enTetes });
  const brut = await lire([]);
  assert.deepEqual(
    brut.enTetes.map(([nom]) => nom),
    ['Content-Type', 'Content-Length', 'Cache-Control', 'Connection'],
  );
  const attendu = brut.json();
  const identique = (corps) => corps;
  const cas = [
    // Le corps Brotli de la révision n'est pas encore prêt : gzip tout de suite.
    {
      enTetes: ['Accept-Encoding: gzip, deflate, br'],
      encodage: 'gzip',
      decoder: zlib.gunzipSync,
    },
    {
      enTetes: ['Accept-Encoding: BR;q=0, gzip;q=0.5'],
      encodage: 'gzip',
      decoder: zlib.gunzipSync,
    },
    {
      enTetes: ['Accept-Encoding: deflate', 'Accept-Encoding: gzip'],
      encodage: 'gzip',
      decoder: zlib.gunzipSync,
    },
    { enTetes: ['Accept-Encoding: identity, gzip;q=0'], encodage: undefined, decoder: identique },
    { enTetes: ['If-None-Match: "autre"'], encodage: undefined, decoder: identique },
  ];
  for (const { enTetes, encodage, decoder } of cas) {
    const reponse = await lire(enTetes);
    assert.equal(reponse.statut, 200, enTetes.join());
    assert.equal(reponse.entete('Content-Encoding'), encodage, enTetes.join());
    assert.equal(reponse.entete('Vary'), 'Accept-Encoding');
    assert.equal(Number(reponse.entete('Content-Length')), reponse.corps.length);
    assert.deepEqual(JSON.parse(decoder(reponse.corps).toString('utf8')), attendu);
    const etiquette = reponse.entete('ETag');
    assert.match(etiquette, /^"\d+-[0-9a-f]{16}(-br|-gzip)?"$/);

    // Même révision, même compte : 304 sans corps, quelle que soit la forme de la liste.
    const conditions = enTetes.filter((ligne) => !ligne.startsWith('If-None-Match'));
    for (const liste of [etiquette, `"x", W/${etiquette}`, '*']) {
      const inchange = await lire([...conditions, `If-None-Match: ${liste}`]);
      assert.equal(inchange.statut, 304, liste);
      assert.equal(inchange.raison, 'Not Modified');
      assert.equal(inchange.corps.length, 0);
      assert.equal(inchange.entete('ETag'), etiquette);
      assert.equal(inchange.entete('Content-Length'), undefined);
      const surLeFil = inchange.enTetes.reduce(
        (total, [n, v]) => total + n.length + v.length + 4,
        0,
      );
      assert.ok(surLeFil < 1024, `${surLeFil} octets`);
    }
  }

  // Préparé à part, le corps Brotli remplace ensuite le gzip pour qui accepte les deux.
  const navigateur = ['Accept-Encoding: gzip, deflate, br'];
  let encodage;
  for (let essai = 0; essai < 100 && encodage !== 'br'; essai += 1) {
    const reponse = await lire(navigateur);
    encodage = reponse.entete('Content-Encoding');
    assert.deepEqual(
      JSON.parse((encodage === 'br' ? zlib.brotliDecompressSync : zlib.gunzipSync)(reponse.corps)),
      attendu,
    );
    if (encodage !== 'br') await new Promise((r) => setTimeout(r, 20));
  }
  assert.equal(encodage, 'br');

  const br = ['Accept-Encoding: br'];
  const etiquette = (await lire(br)).entete('ETag');
  // Un autre compte reçoit un autre corps, donc une autre étiquette ; une session invalide
  // n'obtient jamais de 304.
  const lecteur = await connecter('lecteur1', 'p2', 'm2');
  assert.notEqual((await lire(br, lecteur)).entete('ETag'), etiquette);
  await requete(port, 'POST', '/api/wifi/logout', { jeton: lecteur });
  const inconnu = await lire([...br, `If-None-Match: ${etiquette}`], 'f'.repeat(64));
  assert.equal(inconnu.statut, 401);
  // Une nouvelle révision rend l'ancienne étiquette périmée.
  await pilote.json('maj_snapshot_wifi', { snapshotJson: JSON.stringify(snapshot) });
  const apres = await lire([...br, `If-None-Match: ${etiquette}`]);
  assert.equal(apres.statut, 200);
  assert.notEqual(apres.entete('ETag'), etiquette);
  assert.equal(JSON.parse(zlib.brotliDecompressSync(apres.corps)).revision, attendu.revision + 1);
});

test('modifications : création, conflit, forçage, rejeu, rôles', async () => {
  const muter = (jeton, corps) => requete(port, 'POST', '/api/wifi/mutate', { jeton, corps });
  const enregistrement = { id: 'p1', nom: 'Mbemba Jr' };

  const perime = await muter(jetons.operateur, {
    op_uuid: 'op-1',
    type: 'upsert',
    table: 'dossiers_salaries',
    record: enregistrement,
    base_version: 4,
  });
  assert.equal(perime.statut, 409);
  assert.equal(perime.raison, 'Conflict');
  const conflit = perime.json();
  assert.deepEqual(Object.keys(conflit), ['conflit', 'current', 'erreur', 'ok', 'revision']);
  assert.equal(conflit.erreur, 'Conflit de version : cette fiche a été modifiée ailleurs.');
  assert.deepEqual(conflit.current, snapshot.tables.dossiers_salaries[0]);

  const force = await muter(jetons.operateur, {
    op_uuid: 'op-2',
    type: 'upsert',
    table: 'dossiers_salaries',
    record: enregistrement,
    base_version: 4,
    force: true,
  });
  assert.equal(force.statut, 200);
  const stocke = force.json().record;
  assert.equal(stocke.version_enregistrement, 6);
  assert.equal(stocke.cree_le, '2025-01-02T03:04:05.006Z');
  assert.match(stocke.modifie_le, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  assert.equal(stocke.op_uuid, 'op-2');
  assert.equal(stocke.est_formation, false);

  const revision = force.json().revision;
  const rejeu = await muter(jetons.operateur, {
    op_uuid: 'op-2',
    type: 'upsert',
    table: 'dossiers_salaries',
    record: { id: 'p1', nom: 'autre' },
  });
  assert.equal(rejeu.texte, `{"idempotent":true,"ok":true,"revision":${revision}}`);

  const refus = await muter(jetons.operateur, {
    op_uuid: 'op-3',
    type: 'delete',
    table: 'dossiers_salaries',
    id: 'p1',
  });
  assert.equal(refus.statut, 403);
  assert.equal(refus.raison, 'Forbidden');
  assert.deepEqual(
    refus.json(),
    erreur('Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.'),
  );

  jetons.lecteur = await connecter('lecteur1', 'p2', 'm2');
  const lecture = await muter(jetons.lecteur, {
    op_uuid: 'op-4',
    type: 'upsert',
    table: 'dossiers_salaries',
    record: enregistrement,
  });
  assert.deepEqual(lecture.json(), erreur('Rôle Lecteur : accès strictement en lecture seule.'));

  jetons.gestionnaire = await connecter('gest', 'p3', 'm3');
  const suppression = await muter(jetons.gestionnaire, {
    op_uuid: 'op-5',
    type: 'delete',
    table: 'dossiers_salaries',
    id: 'p1',
  });
  assert.equal(suppression.texte, `{"ok":true,"revision":${revision + 1}}`);

  const tirage = await pilote.json('tirer_mutations_wifi');
  assert.deepEqual(tirage.mutations, [
    {
      op_uuid: 'op-2',
      type: 'upsert',
      table: 'dossiers_salaries',
      record: stocke,
      utilisateur: 'awa',
    },
    { op_uuid: 'op-5', type: 'delete', table: 'dossiers_salaries', id: 'p1', utilisateur: 'Gest' },
  ]);
  const vue = (await requete(port, 'GET', '/api/wifi/snapshot', { jeton: jetons.lecteur })).json();
  assert.deepEqual(vue.tables.dossiers_salaries, []);
  assert.equal(vue.tombstones[0].deleted_by, 'Gest');
});

test('déconnexion et révocation par le propriétaire', async () => {
  const sortie = await requete(port, 'POST', '/api/wifi/logout', { jeton: jetons.lecteur });
  assert.equal(sortie.texte, '{"ok":true}');
  const apres = await requete(port, 'GET', '/api/wifi/snapshot', { jeton: jetons.lecteur });
  assert.equal(apres.statut, 401);
  assert.deepEqual(apres.json(), erreur('Session révoquée par le Propriétaire.'));

  assert.deepEqual(await pilote.commande('revoquer_session_wifi', { token: jetons.gestionnaire }), {
    ok: true,
    resultat: null,
  });
  const revoque = await requete(port, 'POST', '/api/wifi/mutate', {
    jeton: jetons.gestionnaire,
    corps: {},
  });
  assert.deepEqual(revoque.json(), erreur('Session révoquée par le Propriétaire.'));

  const etat = await pilote.json('etat_serveur_wifi');
  assert.deepEqual(
    etat.sessions.map((s) => s.token),
    [jetons.operateur],
  );
});

test('frein aux connexions manquées', async () => {
  for (let i = 0; i < 5; i += 1) {
    const manque = await requete(port, 'POST', '/api/wifi/login', {
      corps: { identifiant: 'gest', pin_hash_hex: 'faux' },
    });
    assert.deepEqual(manque.json(), erreur('Code PIN incorrect.'));
  }
  const bloque = await requete(port, 'POST', '/api/wifi/login', {
    corps: { identifiant: 'gest', pin_hash_hex: 'p3', mot_de_passe_hash_hex: 'm3' },
  });
  assert.equal(bloque.statut, 429);
  assert.equal(bloque.raison, 'Too Many Requests');
  assert.match(
    bloque.json().erreur,
    /^Trop de tentatives de connexion échouées\. Réessayez dans (30|29) secondes\.$/,
  );
  assert.equal(
    (
      await requete(port, 'POST', '/api/wifi/login', {
        corps: { identifiant: 'lecteur1', pin_hash_hex: 'p2', mot_de_passe_hash_hex: 'm2' },
      })
    ).statut,
    200,
  );
});

test('un compte désactivé par le poste principal perd ses sessions', async () => {
  const comptes = snapshot.comptes.map((c) => (c.id === 'c-op' ? { ...c, actif: false } : c));
  const { revision } = await pilote.json('etat_serveur_wifi');
  const maj = await pilote.json('maj_snapshot_wifi', {
    snapshotJson: JSON.stringify({ ...snapshot, comptes }),
  });
  assert.deepEqual(maj, { ok: true, revision: revision + 1 });
  const refus = await requete(port, 'GET', '/api/wifi/snapshot', { jeton: jetons.operateur });
  assert.deepEqual(refus.json(), erreur('Session révoquée par le Propriétaire.'));
  // Le sel ne dit pas que le compte existe ; la connexion le refuse avec son message habituel.
  const sel = await requete(port, 'GET', '/api/wifi/salt?identifiant=awa');
  assert.equal(sel.statut, 200);
  assert.match(sel.json().sel_hex, /^[0-9a-f]{32}$/);
  const connexion = await requete(port, 'POST', '/api/wifi/login', {
    corps: { identifiant: 'awa', pin_hash_hex: 'p1' },
  });
  assert.equal(connexion.statut, 403);
  assert.deepEqual(
    connexion.json(),
    erreur('Ce compte collaborateur a été révoqué par le Propriétaire.'),
  );
});
