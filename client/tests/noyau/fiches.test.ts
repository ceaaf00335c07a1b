import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  enregistrerFiche,
  lireFiches,
  lireFichesDuMode,
  lireFichesOperationnelles,
  lireToutesLesTables,
  supprimerFiches,
} from '../../src/noyau/fiches';
import { dernieresEntreesJournal } from '../../src/noyau/journal';
import { verifierJournal } from '../../src/noyau/verificationJournal';
import { lireTombstones, MAX_TOMBSTONES, type Tombstone } from '../../src/noyau/tombstones';
import { lireValeur } from '../../src/noyau/valeursCle';
import { baseVierge, dansStore } from './baseDeTest';

const TABLE = 'dossiers_salaries';
let base: IDBDatabase;
beforeEach(async () => {
  base = await baseVierge();
});
afterEach(() => {
  vi.restoreAllMocks();
});

const journalComplet = async () => (await dernieresEntreesJournal(1000)).reverse();
const instant = (iso: string) => vi.spyOn(Date, 'now').mockReturnValue(Date.parse(iso));

describe('enregistrerFiche', () => {
  it('crée une fiche versionnée, identifiée et journalisée', async () => {
    instant('2026-11-28T10:15:30.123Z');
    const fiche = await enregistrerFiche(
      TABLE,
      { nom_complet: 'Aline', montant_attendu: 1 },
      'admin',
    );
    expect(fiche).toMatchObject({
      nom_complet: 'Aline',
      montant_attendu: 1,
      version_enregistrement: 1,
      cree_le: '2026-11-28T10:15:30.123Z',
      modifie_le: '2026-11-28T10:15:30.123Z',
      est_formation: false,
    });
    expect(fiche.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(fiche.op_uuid).toMatch(/^[0-9a-f-]{36}$/);
    expect(fiche.id).not.toBe(fiche.op_uuid);
    expect(fiche).not.toHaveProperty('est_exemple');
    expect(await lireFiches(TABLE)).toEqual([fiche]);
    const [entree] = await journalComplet();
    expect(entree).toMatchObject({
      utilisateur: 'admin',
      action: 'CREATION',
      cible: `${TABLE}:${fiche.id}`,
      details: 'version=1',
    });
  });

  it('ne réécrit rien quand la même opération est rejouée', async () => {
    const donnees = { id: 'f1', op_uuid: 'op-1', nom_complet: 'Aline' };
    const premiere = await enregistrerFiche(TABLE, donnees, 'admin');
    const rejouee = await enregistrerFiche(TABLE, { ...donnees, nom_complet: 'Autre' }, 'admin');
    expect(rejouee).toEqual(premiere);
    expect((await lireFiches(TABLE))[0]).toEqual(premiere);
    expect((await journalComplet()).map((e) => e.action)).toEqual(['CREATION']);
  });

  it('incrémente la version, garde cree_le et les champs non fournis', async () => {
    const now = instant('2026-11-28T10:00:00.000Z');
    await enregistrerFiche(TABLE, { id: 'f1', nom_complet: 'Aline', poste: 'Comptable' }, 'admin');
    now.mockReturnValue(Date.parse('2026-11-29T08:00:00.000Z'));
    const modifiee = await enregistrerFiche(TABLE, { id: 'f1', poste: 'Directrice' }, 'gestion');
    expect(modifiee).toMatchObject({
      nom_complet: 'Aline',
      poste: 'Directrice',
      version_enregistrement: 2,
      cree_le: '2026-11-28T10:00:00.000Z',
      modifie_le: '2026-11-29T08:00:00.000Z',
    });
    const journal = await journalComplet();
    expect(journal[1]).toMatchObject({
      utilisateur: 'gestion',
      action: 'MODIFICATION',
      cible: `${TABLE}:f1`,
      details: 'version=2',
    });
  });

  it.each([
    ['sans version', {}, 2],
    ['version illisible', { version_enregistrement: 'x' }, 2],
    ['version 4', { version_enregistrement: 4 }, 5],
  ])('modifie une fiche stockée %s vers la version %s', async (_cas, stockee, attendue) => {
    await dansStore(base, TABLE, (s) => s.put({ id: 'f1', op_uuid: 'op', ...stockee }));
    const modifiee = await enregistrerFiche(TABLE, { id: 'f1', poste: 'Cadre' }, 'admin');
    expect(modifiee.version_enregistrement).toBe(attendue);
  });

  it.each([
    ['version fournie', { version_enregistrement: 7 }, { version_enregistrement: 1 }],
    [
      'cree_le fourni',
      { cree_le: '1999-01-01T00:00:00.000Z' },
      { cree_le: '2026-11-28T10:00:00.000Z' },
    ],
    [
      'modifie_le fourni',
      { modifie_le: '1999-01-01T00:00:00.000Z' },
      { modifie_le: '2026-11-28T10:00:00.000Z' },
    ],
    ['drapeau formation fourni', { est_formation: true }, { est_formation: false }],
    ['exemple fourni', { est_exemple: true }, { est_exemple: true }],
    ['id numérique', { id: 42 }, { id: '42' }],
    ['id vide', { id: '' }, { version_enregistrement: 1 }],
    ['champ hors définition', { champ_libre: 'x' }, { champ_libre: 'x' }],
  ])('sur une nouvelle fiche, %s', async (_cas, donnees, attendu) => {
    instant('2026-11-28T10:00:00.000Z');
    const fiche = await enregistrerFiche(TABLE, donnees, 'admin');
    expect(fiche).toMatchObject(attendu);
    expect(fiche.id).not.toBe('');
  });

  it('en entraînement, n’écrit ni journal ni levée de tombstone', async () => {
    await enregistrerFiche(TABLE, { id: 'f1' }, 'admin');
    await supprimerFiches(TABLE, ['f1'], 'admin');
    const avant = await journalComplet();
    const fiche = await enregistrerFiche(TABLE, { id: 'f1', nom_complet: 'Essai' }, 'admin', true);
    expect(fiche).toMatchObject({ est_formation: true, version_enregistrement: 1 });
    expect(await journalComplet()).toEqual(avant);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['f1']);
  });

  it('hors entraînement, recréer une fiche supprimée lève son seul tombstone', async () => {
    await enregistrerFiche(TABLE, { id: 'f1' }, 'admin');
    await enregistrerFiche(TABLE, { id: 'f2' }, 'admin');
    await supprimerFiches(TABLE, ['f1', 'f2'], 'admin');
    await enregistrerFiche('paie_salaires', { id: 'f1' }, 'admin');
    expect((await lireTombstones()).length).toBe(2);
    await enregistrerFiche(TABLE, { id: 'f1' }, 'admin');
    expect(await lireTombstones()).toEqual([expect.objectContaining({ table: TABLE, id: 'f2' })]);
    expect(await verifierJournal()).toMatchObject({ intact: true });
  });

  it('chaîne deux upserts de la même fiche lancés sans s’attendre', async () => {
    const [premiere, seconde] = await Promise.all([
      enregistrerFiche(TABLE, { id: 'f1', nom_complet: 'Aline' }, 'awa'),
      enregistrerFiche(TABLE, { id: 'f1', poste: 'Cadre' }, 'oscar'),
    ]);
    expect([premiere.version_enregistrement, seconde.version_enregistrement]).toEqual([1, 2]);
    expect(await lireFiches(TABLE)).toEqual([
      expect.objectContaining({ nom_complet: 'Aline', poste: 'Cadre', version_enregistrement: 2 }),
    ]);
    expect((await journalComplet()).map((e) => [e.action, e.utilisateur, e.details])).toEqual([
      ['CREATION', 'awa', 'version=1'],
      ['MODIFICATION', 'oscar', 'version=2'],
    ]);
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });

  it('demande la validation une fois la fiche, la levée et l’entrée émises', async () => {
    await enregistrerFiche(TABLE, { id: 'f1' }, 'admin');
    await supprimerFiches(TABLE, ['f1'], 'admin');
    const appels: string[] = [];
    const { put, add } = IDBObjectStore.prototype;
    const { commit } = IDBTransaction.prototype;
    vi.spyOn(IDBObjectStore.prototype, 'put').mockImplementation(function (
      this: IDBObjectStore,
      ...a: Parameters<IDBObjectStore['put']>
    ) {
      appels.push('put');
      return put.apply(this, a);
    });
    vi.spyOn(IDBObjectStore.prototype, 'add').mockImplementation(function (
      this: IDBObjectStore,
      ...a: Parameters<IDBObjectStore['add']>
    ) {
      appels.push('add');
      return add.apply(this, a);
    });
    vi.spyOn(IDBTransaction.prototype, 'commit').mockImplementation(function (
      this: IDBTransaction,
    ) {
      appels.push('commit');
      commit.apply(this);
    });
    await enregistrerFiche(TABLE, { id: 'f1' }, 'admin');
    // Fiche, liste des tombstones, entrée, ancre ; puis la validation.
    expect(appels).toEqual(['put', 'put', 'add', 'put', 'commit']);
    expect(await lireTombstones()).toEqual([]);
    expect(await verifierJournal()).toEqual({ intact: true, total: 3 });
  });

  it('échoue sur une table inconnue sans rien écrire', async () => {
    await expect(enregistrerFiche('comptes', { id: 'x' }, 'admin')).rejects.toThrow(
      'Table inconnue',
    );
    await expect(supprimerFiches('journal', ['x'], 'admin')).rejects.toThrow('Table inconnue');
    expect(await journalComplet()).toEqual([]);
  });

  it('n’abandonne ni fiche ni tombstone levé quand l’entrée du journal échoue', async () => {
    await enregistrerFiche(TABLE, { id: 'f1', op_uuid: 'a' }, 'admin');
    await supprimerFiches(TABLE, ['f1'], 'admin');
    await enregistrerFiche(TABLE, { id: 'f9' }, 'admin');
    const journalAvant = await journalComplet();
    const tombstonesAvant = await lireTombstones();
    // Un identifiant d'entrée déjà pris fait échouer l'ajout, dernière étape de la transaction.
    vi.spyOn(crypto, 'randomUUID').mockReturnValue(
      journalAvant[0].id as ReturnType<typeof crypto.randomUUID>,
    );
    await expect(enregistrerFiche(TABLE, { id: 'f1', op_uuid: 'b' }, 'admin')).rejects.toThrow();
    await expect(enregistrerFiche(TABLE, { nom_complet: 'Oscar' }, 'admin')).rejects.toThrow();
    await expect(supprimerFiches(TABLE, ['f9'], 'admin')).rejects.toThrow();
    expect((await lireFiches(TABLE)).map((f) => f.id)).toEqual(['f9']);
    expect(await lireTombstones()).toEqual(tombstonesAvant);
    expect(await journalComplet()).toEqual(journalAvant);
  });

  it('n’écrase pas une fiche dont l’identifiant tiré à la création est déjà pris', async () => {
    const existante = await enregistrerFiche(TABLE, { id: 'f1', nom_complet: 'Aline' }, 'admin');
    const journalAvant = await journalComplet();
    vi.spyOn(crypto, 'randomUUID').mockReturnValue('f1' as ReturnType<typeof crypto.randomUUID>);
    await expect(enregistrerFiche(TABLE, { nom_complet: 'Oscar' }, 'admin')).rejects.toThrow();
    expect(await lireFiches(TABLE)).toEqual([existante]);
    expect(await journalComplet()).toEqual(journalAvant);
  });

  it('échoue proprement sur une valeur impossible à stocker', async () => {
    await expect(enregistrerFiche(TABLE, { id: 'f1', rappel: () => 1 }, 'admin')).rejects.toThrow();
    expect(await lireFiches(TABLE)).toEqual([]);
    expect(await journalComplet()).toEqual([]);
  });
});

describe('supprimerFiches', () => {
  it('supprime un lot, ne compte et ne marque que les fiches présentes, en une seule entrée', async () => {
    for (const id of ['a', 'b', 'c', 'd']) await enregistrerFiche(TABLE, { id }, 'admin');
    instant('2026-11-30T12:00:00.000Z');
    expect(await supprimerFiches(TABLE, ['a', 'b', 'inconnu', 'a'], 'gestion')).toBe(2);
    expect((await lireFiches(TABLE)).map((f) => f.id).sort()).toEqual(['c', 'd']);
    expect(await lireTombstones()).toEqual(
      ['a', 'b'].map((id) => ({
        table: TABLE,
        id,
        deleted_at: '2026-11-30T12:00:00.000Z',
        deleted_by: 'gestion',
      })),
    );
    const derniere = (await dernieresEntreesJournal(1))[0];
    expect(derniere).toMatchObject({
      utilisateur: 'gestion',
      action: 'SUPPRESSION_GROUPEE',
      cible: TABLE,
      details: 'nb=2',
    });
    expect((await journalComplet()).length).toBe(5);
  });

  it('n’écrit rien quand aucune fiche demandée n’existe plus', async () => {
    await enregistrerFiche(TABLE, { id: 'a' }, 'admin');
    await supprimerFiches(TABLE, ['a'], 'admin');
    const journalAvant = await journalComplet();
    expect(await supprimerFiches(TABLE, ['a', 'fantome'], 'admin')).toBe(0);
    expect(await journalComplet()).toEqual(journalAvant);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['a']);
  });

  it('ne fait rien pour une liste vide', async () => {
    expect(await supprimerFiches(TABLE, [], 'admin')).toBe(0);
    expect(await journalComplet()).toEqual([]);
    expect(await lireValeur('meta', 'tombstones_sync')).toBeUndefined();
  });

  it('au plafond, écarte le plus ancien et remplace sur place un id déjà marqué', async () => {
    const pleins: Tombstone[] = Array.from({ length: MAX_TOMBSTONES }, (_, n) => ({
      table: TABLE,
      id: `t${n}`,
      deleted_at: '2026-01-01T00:00:00.000Z',
      deleted_by: 'ancien',
    }));
    await dansStore(base, 'meta', (s) => s.put({ cle: 'tombstones_sync', valeur: pleins }));
    for (const id of ['t5', 'neuf']) await enregistrerFiche(TABLE, { id }, 'admin', true);
    await supprimerFiches(TABLE, ['t5'], 'nouveau');
    let liste = await lireTombstones();
    expect(liste.length).toBe(MAX_TOMBSTONES);
    expect(liste[5]).toMatchObject({ id: 't5', deleted_by: 'nouveau' });
    expect(liste[0].id).toBe('t0');
    await supprimerFiches(TABLE, ['neuf'], 'nouveau');
    liste = await lireTombstones();
    expect(liste.length).toBe(MAX_TOMBSTONES);
    expect(liste[0].id).toBe('t1');
    expect(liste[MAX_TOMBSTONES - 1].id).toBe('neuf');
  });

  it('pose aussi des tombstones pour des fiches d’entraînement', async () => {
    await enregistrerFiche(TABLE, { id: 'e1' }, 'admin', true);
    await supprimerFiches(TABLE, ['e1'], 'admin');
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['e1']);
    expect((await dernieresEntreesJournal(1))[0].action).toBe('SUPPRESSION_GROUPEE');
  });
});

describe('lectures', () => {
  it('sépare les modes et trie par modification la plus récente', async () => {
    const now = instant('2026-11-01T00:00:00.000Z');
    for (const [n, formation] of [
      [1, false],
      [2, true],
      [3, false],
      [4, false],
    ] as const) {
      now.mockReturnValue(Date.parse(`2026-11-0${n}T00:00:00.000Z`));
      await enregistrerFiche(TABLE, { id: `f${n}` }, 'admin', formation);
    }
    now.mockReturnValue(Date.parse('2026-11-09T00:00:00.000Z'));
    await enregistrerFiche(TABLE, { id: 'f1', note: 'modifiée' }, 'admin');
    await dansStore(base, TABLE, (s) =>
      s.put({ id: 'sans-drapeau', modifie_le: '2026-11-05T00:00:00.000Z' }),
    );
    expect((await lireFichesDuMode(TABLE, false)).map((f) => f.id)).toEqual([
      'f1',
      'sans-drapeau',
      'f4',
      'f3',
    ]);
    expect((await lireFichesDuMode(TABLE, true)).map((f) => f.id)).toEqual(['f2']);
    expect((await lireFichesOperationnelles(TABLE)).map((f) => f.id).sort()).toEqual([
      'f1',
      'f3',
      'f4',
      'sans-drapeau',
    ]);
    const toutes = await lireToutesLesTables();
    expect(Object.keys(toutes)).toEqual([
      'dossiers_salaries',
      'contrats_avenants',
      'conges_absences',
      'paie_salaires',
      'evaluations_discipline',
    ]);
    expect(toutes[TABLE].length).toBe(5);
  });

  it('lit une grande table par tranches, chaque fiche une fois et dans l’ordre des identifiants', async () => {
    const ids = Array.from({ length: 4_001 }, (_, n) => `f-${String(n).padStart(5, '0')}`);
    await new Promise<void>((resolve, reject) => {
      const transaction = base.transaction('paie_salaires', 'readwrite');
      for (const id of ids) transaction.objectStore('paie_salaires').put({ id });
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
    });
    expect((await lireToutesLesTables()).paie_salaires.map((f) => f.id)).toEqual(ids);
  });
});
