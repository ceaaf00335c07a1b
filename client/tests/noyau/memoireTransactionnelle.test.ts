import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { IDBFactory } from 'fake-indexeddb';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import {
  dansTransaction,
  fermerBaseDeDonnees,
  ouvrirBaseDeDonnees,
} from '../../src/noyau/baseDeDonnees';
import { enregistrerFiche, lireFiches, supprimerFiches } from '../../src/noyau/fiches';
import { dernieresEntreesJournal, ecrireJournal, HASH_ORIGINE } from '../../src/noyau/journal';
import { ecrireTombstonesDans, lireTombstones, type Tombstone } from '../../src/noyau/tombstones';
import { verifierJournal } from '../../src/noyau/verificationJournal';
import { baseVierge, dansStore } from './baseDeTest';

const TABLE = 'dossiers_salaries';
beforeEach(async () => {
  await baseVierge();
});
afterEach(() => {
  vi.restoreAllMocks();
});

const marque = (id: string): Tombstone => ({
  table: TABLE,
  id,
  deleted_at: '2026-12-01T08:00:00.000Z',
  deleted_by: 'awa',
});

describe('fin du journal et tombstones en mémoire', () => {
  it('un upsert ne relit ni la fin du journal ni les tombstones une fois connus', async () => {
    await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
    const lectures = vi.spyOn(IDBObjectStore.prototype, 'get');
    const curseurs = vi.spyOn(IDBIndex.prototype, 'openCursor');
    const comptages = vi.spyOn(IDBIndex.prototype, 'count');
    await enregistrerFiche(TABLE, { id: 'b' }, 'awa');
    await enregistrerFiche(TABLE, { id: 'a', nom_complet: 'Aline' }, 'awa');
    // Un identifiant tiré à la création ne désigne aucune fiche : rien à lire du tout.
    await enregistrerFiche(TABLE, { nom_complet: 'Oscar' }, 'awa');
    expect(lectures.mock.calls).toEqual([['b'], ['a']]);
    expect(curseurs).not.toHaveBeenCalled();
    expect(comptages).not.toHaveBeenCalled();
    expect(await verifierJournal()).toEqual({ intact: true, total: 4 });
  });

  it.each([
    ['un ajout seul', () => ecrireJournal('awa', 'TEST', 'x', 'seul')],
    ['un upsert', () => enregistrerFiche(TABLE, { id: 'c' }, 'awa')],
    ['une création sans identifiant', () => enregistrerFiche(TABLE, { poste: 'Cadre' }, 'awa')],
    ['une suppression', () => supprimerFiches(TABLE, ['a'], 'awa')],
  ])(
    'une transaction annulée ne laisse rien en mémoire : %s chaîne ensuite',
    async (_cas, ecrire) => {
      await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
      await expect(
        dansTransaction(['journal', 'meta'], 'readwrite', async (t) => {
          await ecrireJournal('awa', 'TEST', 'x', 'annulee', t);
          await ecrireTombstonesDans(t, [marque('fantome')]);
          throw new Error('acte refusé');
        }),
      ).rejects.toThrow('acte refusé');
      await ecrire();
      const entrees = await dernieresEntreesJournal(10);
      expect(entrees.map((e) => e.details)).not.toContain('annulee');
      expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
      expect((await lireTombstones()).map((t) => t.id)).not.toContain('fantome');
    },
  );

  it('un upsert qui échoue après son entrée n’avance pas la fin du journal', async () => {
    await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
    // Une valeur impossible à stocker fait échouer l'écriture de la fiche, après l'entrée.
    vi.spyOn(IDBObjectStore.prototype, 'put').mockImplementationOnce(() => {
      throw new DOMException('valeur non clonable', 'DataCloneError');
    });
    await expect(enregistrerFiche(TABLE, { id: 'b' }, 'awa')).rejects.toThrow('clonable');
    vi.restoreAllMocks();
    await enregistrerFiche(TABLE, { id: 'c' }, 'awa');
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });

  it('relit la base quand elle est rouverte', async () => {
    const fabrique = new IDBFactory();
    await fermerBaseDeDonnees();
    const premiere = await ouvrirBaseDeDonnees(fabrique);
    await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
    await supprimerFiches(TABLE, ['a'], 'awa');
    // Écritures hors du noyau : la connexion ouverte ne les voit pas, une nouvelle les relit.
    await dansStore(premiere, 'meta', (s) =>
      s.put({ cle: 'tombstones_sync', valeur: [marque('x')] }),
    );
    await dansStore(premiere, 'journal', (s) => s.clear());
    await fermerBaseDeDonnees();
    await ouvrirBaseDeDonnees(fabrique);
    expect(await lireTombstones()).toEqual([marque('x')]);
    const entree = await ecrireJournal('awa', 'TEST', 'x', 'apres');
    expect(entree.hash_precedent).toBe(HASH_ORIGINE);
  });

  // Le tombstone de « a » naît alors que la liste en mémoire, déjà validée, ne le contient pas.
  it.each<[string, (fabrique: IDBFactory) => Promise<unknown>, () => Promise<unknown>]>([
    ['suppression attendue', () => supprimerFiches(TABLE, ['a'], 'awa'), async () => undefined],
    [
      'suppression lancée juste avant',
      async () => undefined,
      () => supprimerFiches(TABLE, ['a'], 'awa'),
    ],
    [
      'tombstone reçu juste avant',
      async () => undefined,
      () =>
        sourceLocale().ecrireFusion(TABLE, [], (_fiches, liste) => ({
          fiches: [],
          idsRetires: [],
          tombstones: [...liste, marque('a')],
          resultat: undefined,
        })),
    ],
    [
      'suppression puis réouverture de la base',
      async (fabrique) => {
        await supprimerFiches(TABLE, ['a'], 'awa');
        await fermerBaseDeDonnees();
        await ouvrirBaseDeDonnees(fabrique);
      },
      async () => undefined,
    ],
  ])('un upsert lève toujours le tombstone de sa fiche : %s', async (_cas, avant, ensemble) => {
    const fabrique = new IDBFactory();
    await fermerBaseDeDonnees();
    await ouvrirBaseDeDonnees(fabrique);
    await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
    await enregistrerFiche(TABLE, { id: 'b' }, 'awa');
    await supprimerFiches(TABLE, ['b'], 'awa');
    await avant(fabrique);
    // Lancés sans s'attendre, dans cet ordre : l'upsert passe après.
    await Promise.all([ensemble(), enregistrerFiche(TABLE, { id: 'a', poste: 'Cadre' }, 'oscar')]);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['b']);
    expect(await lireFiches(TABLE)).toEqual([expect.objectContaining({ id: 'a', poste: 'Cadre' })]);
    expect(await verifierJournal()).toMatchObject({ intact: true });
  });

  it('rend une copie de la liste : la modifier ne touche pas la mémoire', async () => {
    await enregistrerFiche(TABLE, { id: 'a' }, 'awa');
    await supprimerFiches(TABLE, ['a'], 'awa');
    const liste = await lireTombstones();
    liste.push(marque('ajoutee'));
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['a']);
  });
});
