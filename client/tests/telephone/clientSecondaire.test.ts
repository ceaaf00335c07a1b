import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Fiche } from '../../src/noyau/fiche';
import type { ConflitSync } from '../../src/synchronisation/conflitSync';
import {
  CLE_JETON_SECONDAIRE,
  ClientSecondaire,
  MESSAGE_DECONNEXION,
  MESSAGE_HORS_LIGNE,
  MESSAGE_RESEAU_DEMARRAGE,
} from '../../src/telephone/clientSecondaire';
import { CLE_FILE_HORS_LIGNE } from '../../src/telephone/fileHorsLigne';
import {
  ajouterMutation,
  lireMutations,
  type MutationWifi,
} from '../../src/telephone/mutationWifi';
import { stockageMemoire } from '../acces/stockageMemoire';
import { clientConnecte, JETON } from './clientDeTest';
import { hoteFactice } from './hoteFactice';

const TABLE = 'conges_absences';

const fiche = (id: string, version = 1, autres: Partial<Fiche> = {}): Fiche => ({
  id,
  op_uuid: `op-${id}-${version}`,
  version_enregistrement: version,
  cree_le: '2026-12-01T08:00:00.000Z',
  modifie_le: '2026-12-01T08:00:00.000Z',
  est_formation: false,
  motif: `motif ${id}`,
  ...autres,
});

const creation = (id: string) => ({ type: 'upsert' as const, table: TABLE, record: fiche(id) });
const fileDe = (local: Storage) => lireMutations(local.getItem(CLE_FILE_HORS_LIGNE));
const mutations = (hote: ReturnType<typeof hoteFactice>) =>
  hote.requetes.filter((r) => r.chemin === '/api/wifi/mutate');

afterEach(() => vi.restoreAllMocks());

describe('file hors ligne', () => {
  const valide: MutationWifi = {
    op_uuid: 'a',
    type: 'delete',
    table: TABLE,
    id: 'x',
    cree_le: '2026-12-01T08:00:00.000Z',
  };
  it.each([
    [null, []],
    ['pas du json', []],
    ['{"op_uuid":"a"}', []],
    [JSON.stringify([1, valide, { type: 'upsert', op_uuid: 'b', table: TABLE }]), [valide]],
  ])('lit %s avec tolérance', (texte, attendu) => expect(lireMutations(texte)).toEqual(attendu));

  it('remplace une opération de même op_uuid et la place en dernier', () => {
    const autre = { ...valide, op_uuid: 'b' };
    const nouvelle = { ...valide, id: 'y' };
    expect(ajouterMutation([valide, autre], nouvelle)).toEqual([autre, nouvelle]);
  });
});

describe('démarrage sur un appareil secondaire', () => {
  it('reprend la session du jeton rangé et reçoit la copie', async () => {
    const hote = hoteFactice();
    hote.tables[TABLE] = [fiche('f1')];
    const { client } = await clientConnecte(hote);
    expect(client.compte?.identifiant).toBe('awa');
    expect(client.structure.nomOrganisme).toBe('Scierie Mokabi');
    expect(client.tables[TABLE].map((f) => f.id)).toEqual(['f1']);
  });

  it.each([
    [
      'réseau coupé',
      (h: ReturnType<typeof hoteFactice>) => (h.coupe = true),
      MESSAGE_RESEAU_DEMARRAGE,
    ],
    [
      'session révoquée',
      (h: ReturnType<typeof hoteFactice>) => h.sessions.clear(),
      'Session révoquée par le Propriétaire.',
    ],
  ])('%s : retour à la connexion avec la raison, jeton oublié', async (_cas, panne, message) => {
    const hote = hoteFactice();
    hote.ouvrirSession(JETON);
    panne(hote);
    const session = stockageMemoire({ [CLE_JETON_SECONDAIRE]: JETON });
    const client = new ClientSecondaire(
      { app_nom: '', app_version: '', structure_nom: '', revision: 0, invite: '' },
      { recuperer: hote.recuperer, session, local: stockageMemoire() },
    );
    await client.demarrer();
    expect(client.compte).toBeNull();
    expect(client.message).toBe(message);
    expect(session.getItem(CLE_JETON_SECONDAIRE)).toBeNull();
  });
});

describe('rafraîchissement depuis le poste principal', () => {
  it('ne retélécharge la copie que si elle a changé (If-None-Match, 304)', async () => {
    const hote = hoteFactice();
    const { client } = await clientConnecte(hote);
    const avant = client.tables;
    await client.rafraichirDepuisPrincipal();
    const derniere = hote.requetes.at(-1)!;
    expect(derniere.entetes['if-none-match']).toBe(`"r${hote.revision}"`);
    expect(client.tables).toBe(avant);
    expect(client.enLigne).toBe(true);

    hote.tables[TABLE] = [fiche('nouvelle')];
    hote.revision += 1;
    await client.rafraichirDepuisPrincipal();
    expect(client.tables[TABLE].map((f) => f.id)).toEqual(['nouvelle']);
  });

  it('fonctionne avec un serveur qui ignore If-None-Match', async () => {
    const hote = hoteFactice();
    hote.sansEtiquette = true;
    const { client } = await clientConnecte(hote);
    hote.tables[TABLE] = [fiche('f1')];
    await client.rafraichirDepuisPrincipal();
    expect(hote.requetes.at(-1)!.entetes['if-none-match']).toBeUndefined();
    expect(client.tables[TABLE].map((f) => f.id)).toEqual(['f1']);
  });

  it('passe hors ligne sans réseau, puis revient en ligne', async () => {
    const hote = hoteFactice();
    const { client } = await clientConnecte(hote);
    hote.coupe = true;
    await client.rafraichirDepuisPrincipal();
    expect(client.enLigne).toBe(false);
    expect(client.compte).not.toBeNull();
    hote.coupe = false;
    await client.rafraichirDepuisPrincipal();
    expect(client.enLigne).toBe(true);
  });

  it('révoquée : oublie session, compte et données, avec la raison du poste principal', async () => {
    const hote = hoteFactice();
    hote.tables[TABLE] = [fiche('f1')];
    const { client, session } = await clientConnecte(hote);
    hote.sessions.clear();
    await client.rafraichirDepuisPrincipal();
    expect([client.compte, client.jeton, client.tables]).toEqual([null, '', {}]);
    expect(client.message).toBe('Session révoquée par le Propriétaire.');
    expect(session.getItem(CLE_JETON_SECONDAIRE)).toBeNull();
  });
});

describe('envoi des modifications', () => {
  it('poste en JSON avec le jeton, puis relit la copie', async () => {
    const hote = hoteFactice();
    const { client } = await clientConnecte(hote);
    const issue = await client.envoyerMutation(creation('f1'));
    expect(issue).toMatchObject({ ok: true, record: { id: 'f1', version_enregistrement: 1 } });
    const [envoi] = mutations(hote);
    expect(envoi.entetes).toMatchObject({
      'content-type': 'application/json',
      authorization: `Bearer ${JETON}`,
    });
    expect(envoi.corps).toMatchObject({ type: 'upsert', table: TABLE, force: false });
    expect(envoi.corps).not.toHaveProperty('base_version');
    expect(client.tables[TABLE].map((f) => f.id)).toEqual(['f1']);
  });

  it('hors ligne : met en file, montre la fiche en tête et passe hors ligne', async () => {
    const hote = hoteFactice();
    hote.tables[TABLE] = [fiche('ancienne')];
    const { client, local } = await clientConnecte(hote);
    hote.coupe = true;
    const issue = await client.envoyerMutation(creation('f1'));
    expect(issue).toMatchObject({ ok: true, horsLigne: true, message: MESSAGE_HORS_LIGNE });
    expect(client.enLigne).toBe(false);
    expect(fileDe(local).map((m) => m.record?.id)).toEqual(['f1']);
    expect(client.tables[TABLE].map((f) => f.id)).toEqual(['f1', 'ancienne']);
    expect(client.nombreEnAttente).toBe(1);
  });

  it.each([
    [
      403,
      { erreur: 'Rôle Lecteur : accès strictement en lecture seule.' },
      'Rôle Lecteur : accès strictement en lecture seule.',
    ],
    [403, {}, 'Action refusée pour votre rôle.'],
    [409, {}, 'Conflit de version.'],
    [409, { erreur: 'Version périmée.' }, 'Version périmée.'],
    [400, {}, 'Action refusée par le poste principal.'],
    [401, {}, 'Session révoquée ou expirée.'],
  ])('réponse %i %j → « %s »', async (statut, corps, message) => {
    const hote = hoteFactice();
    const routes = hote.recuperer;
    hote.recuperer = async (adresse, init) =>
      String(adresse).endsWith('/mutate')
        ? new Response(JSON.stringify({ ok: false, ...corps }), { status: statut })
        : routes(adresse, init);
    const { client } = await clientConnecte(hote);
    expect(await client.envoyerMutation(creation('f1'))).toEqual({ ok: false, message });
    expect(client.compte === null).toBe(statut === 401);
  });

  it('conflit 409 avec la version courante : signalé à la fenêtre des conflits', async () => {
    const hote = hoteFactice();
    hote.tables[TABLE] = [fiche('f1', 3, { motif: 'maître' })];
    const { client } = await clientConnecte(hote);
    const recus: ConflitSync[] = [];
    client.recevoirConflits((c) => recus.push(...c));
    const locale = fiche('f1', 2, { motif: 'téléphone' });
    const issue = await client.envoyerMutation({
      type: 'upsert',
      table: TABLE,
      record: locale,
      base_version: 1,
    });
    expect(issue).toMatchObject({ ok: false, conflit: true });
    expect(recus).toEqual([
      { table: TABLE, id: 'f1', local: locale, distant: hote.tables[TABLE][0], source: 'wifi' },
    ]);
  });
});

describe('rejeu de la file hors ligne', () => {
  async function clientAvecFile(nombre: number) {
    const hote = hoteFactice();
    const connecte = await clientConnecte(hote);
    hote.coupe = true;
    for (let i = 1; i <= nombre; i += 1) await connecte.client.envoyerMutation(creation(`f${i}`));
    hote.coupe = false;
    hote.requetes.length = 0;
    return { hote, ...connecte };
  }

  it('envoie tout dans l’ordre, vide la file et relit la copie', async () => {
    const { hote, client, local } = await clientAvecFile(3);
    await client.synchroniser();
    expect(mutations(hote).map((r) => (r.corps?.record as Fiche).id)).toEqual(['f1', 'f2', 'f3']);
    expect(fileDe(local)).toEqual([]);
    expect(client.enLigne).toBe(true);
    expect(hote.requetes.at(-1)!.chemin).toBe('/api/wifi/snapshot');
  });

  it('coupé au 2e envoi sur 4 : garde le 2e, le 3e et le 4e dans l’ordre', async () => {
    const { hote, client, local } = await clientAvecFile(4);
    let envois = 0;
    hote.pendant = (r) => {
      if (r.chemin === '/api/wifi/mutate' && ++envois === 2) hote.coupe = true;
    };
    await client.rejouerFileHorsLigne();
    expect(fileDe(local).map((m) => m.record?.id)).toEqual(['f2', 'f3', 'f4']);
    expect(hote.tables[TABLE].map((f) => f.id)).toEqual(['f1']);
    expect(client.enLigne).toBe(false);
  });

  it('une opération mise en file pendant le rejeu y reste', async () => {
    const { hote, client, local } = await clientAvecFile(2);
    let premiere = true;
    hote.pendant = async (r) => {
      if (r.chemin !== '/api/wifi/mutate' || !premiere) return;
      premiere = false;
      hote.coupe = true;
      await client.envoyerMutation(creation('pendant'));
      hote.coupe = false;
    };
    await client.rejouerFileHorsLigne();
    expect(fileDe(local).map((m) => m.record?.id)).toEqual(['pendant']);
    expect(hote.tables[TABLE].map((f) => f.id)).toEqual(['f1', 'f2']);
  });

  it('une fiche acceptée reste visible si la relecture échoue, une fiche refusée disparaît', async () => {
    const { hote, client } = await clientAvecFile(2);
    hote.pendant = (r) => {
      if (r.chemin === '/api/wifi/snapshot') hote.coupe = true;
      else
        hote.ouvrirSession(
          JETON,
          r.corps?.record && (r.corps.record as Fiche).id === 'f2' ? 'lecteur' : 'gestionnaire',
        );
    };
    await client.rejouerFileHorsLigne();
    expect(client.tables[TABLE].map((f) => f.id)).toEqual(['f1']);
  });

  const SUPPRIMEE = 'Fiche supprimée sur le poste principal : modification non appliquée.';
  it.each([
    [403, { erreur: 'Rôle Lecteur : accès strictement en lecture seule.' }],
    [403, {}],
    [404, { erreur: SUPPRIMEE }],
    [409, { conflit: true }],
    [413, { erreur: 'Requête trop volumineuse.' }],
    [400, {}],
  ])(
    'refus %i : sort de la file et rejoint les modifications refusées, gardées au rechargement',
    async (statut, corps) => {
      const { hote, client, local } = await clientAvecFile(2);
      hote.reponseMutate = { statut, corps: { ok: false, ...corps } };
      await client.rejouerFileHorsLigne();
      expect(fileDe(local)).toEqual([]);
      const raison =
        'erreur' in corps
          ? corps.erreur
          : statut === 403
            ? 'Action refusée pour votre rôle.'
            : statut === 409
              ? 'Conflit de version.'
              : 'Action refusée par le poste principal.';
      const attendus = ['f1', 'f2'].map((id) => ({
        mutation: expect.objectContaining({ record: expect.objectContaining({ id }) }),
        raison,
        statut,
        refusee_le: expect.any(String),
      }));
      expect(client.modificationsRefusees).toEqual(attendus);

      const { client: apresRechargement } = await clientConnecte(hote, { local });
      expect(apresRechargement.modificationsRefusees).toEqual(attendus);
      apresRechargement.ecarterRefus(apresRechargement.modificationsRefusees[0].mutation.op_uuid);
      expect(client.modificationsRefusees.map((r) => r.mutation.record?.id)).toEqual(['f2']);
    },
  );

  it.each([429, 500, 503])(
    '%i : rien n’est refusé, la file attend le tour suivant puis passe',
    async (statut) => {
      const { hote, client, local } = await clientAvecFile(2);
      hote.reponseMutate = { statut, corps: { ok: false, erreur: 'Trop de requêtes.' } };
      await client.rejouerFileHorsLigne();
      expect(mutations(hote)).toHaveLength(1);
      expect(fileDe(local).map((m) => m.record?.id)).toEqual(['f1', 'f2']);
      expect(client.modificationsRefusees).toEqual([]);

      hote.reponseMutate = undefined;
      await client.rejouerFileHorsLigne();
      expect(fileDe(local)).toEqual([]);
      expect(hote.tables[TABLE].map((f) => f.id)).toEqual(['f1', 'f2']);
    },
  );

  it('401 laisse la file intacte', async () => {
    const { hote, client, local } = await clientAvecFile(2);
    hote.sessions.clear();
    await client.rejouerFileHorsLigne();
    expect(fileDe(local).map((m) => m.record?.id)).toEqual(['f1', 'f2']);
    expect(client.compte).toBeNull();
  });

  it('ignore à la lecture une entrée dont la table n’est pas celle d’un module', async () => {
    const { client, local } = await clientAvecFile(1);
    const piege = { ...fileDe(local)[0], op_uuid: 'piege', table: '__proto__' };
    local.setItem(CLE_FILE_HORS_LIGNE, JSON.stringify([...fileDe(local), piege]));
    expect(client.lireFile().map((m) => m.table)).toEqual([TABLE]);
    await client.rafraichirDepuisPrincipal();
    expect(Object.keys(client.tables)).not.toContain('__proto__');
    expect(client.tables[TABLE].map((f) => f.id)).toEqual(['f1']);
  });
});

describe('règlement d’un conflit Wi-Fi', () => {
  const conflitSurF1 = (hote: ReturnType<typeof hoteFactice>): ConflitSync => ({
    table: TABLE,
    id: 'f1',
    local: fiche('f1', 2, { motif: 'téléphone' }),
    distant: hote.tables[TABLE][0],
    source: 'wifi',
  });

  it.each([
    ['local', 1],
    ['distant', 0],
  ] as const)(
    'choix %s : %i envoi forcé, opérations de la fiche retirées de la file',
    async (choix, envois) => {
      const hote = hoteFactice();
      hote.tables[TABLE] = [fiche('f1', 3, { motif: 'maître' })];
      const { client, local } = await clientConnecte(hote);
      hote.coupe = true;
      await client.envoyerMutation({
        type: 'upsert',
        table: TABLE,
        record: fiche('f1', 2),
        base_version: 1,
      });
      await client.envoyerMutation(creation('f2'));
      hote.coupe = false;
      hote.requetes.length = 0;
      await client.reglerConflit(conflitSurF1(hote), choix);
      const forces = mutations(hote);
      expect(forces).toHaveLength(envois);
      if (envois) expect(forces[0].corps).toMatchObject({ force: true, base_version: 3 });
      expect(fileDe(local).map((m) => m.record?.id)).toEqual(['f2']);
      expect(hote.tables[TABLE][0].motif).toBe(choix === 'local' ? 'téléphone' : 'maître');
    },
  );

  it('garder ma version sans réseau : l’envoi forcé attend dans la file, puis passe', async () => {
    const hote = hoteFactice();
    hote.tables[TABLE] = [fiche('f1', 3, { motif: 'maître' })];
    const { client, local } = await clientConnecte(hote);
    hote.coupe = true;
    await client.envoyerMutation(creation('f2'));
    await client.reglerConflit(conflitSurF1(hote), 'local');
    expect(fileDe(local).map((m) => [m.record?.id, m.force])).toEqual([
      ['f2', undefined],
      ['f1', true],
    ]);
    expect(client.tables[TABLE].find((f) => f.id === 'f1')?.motif).toBe('téléphone');

    hote.coupe = false;
    hote.requetes.length = 0;
    await client.rejouerFileHorsLigne();
    expect(mutations(hote).map((r) => r.corps?.force)).toEqual([false, true]);
    expect(fileDe(local)).toEqual([]);
    expect(hote.tables[TABLE].find((f) => f.id === 'f1')?.motif).toBe('téléphone');
  });
});

describe('déconnexion', () => {
  it('oublie le jeton, prévient le poste principal et garde la file', async () => {
    const hote = hoteFactice();
    const { client, session, local } = await clientConnecte(hote);
    hote.coupe = true;
    await client.envoyerMutation(creation('f1'));
    hote.coupe = false;
    await client.deconnecter();
    expect(hote.requetes.at(-1)).toMatchObject({
      chemin: '/api/wifi/logout',
      entetes: { authorization: `Bearer ${JETON}` },
    });
    expect(session.getItem(CLE_JETON_SECONDAIRE)).toBeNull();
    expect([client.compte, client.message]).toEqual([null, MESSAGE_DECONNEXION]);
    expect(fileDe(local)).toHaveLength(1);
  });
});
