import { beforeEach, describe, expect, it } from 'vitest';
import { enregistrerFiche, lireFiches } from '../../src/noyau/fiches';
import { dernieresEntreesJournal } from '../../src/noyau/journal';
import {
  appliquerTombstones,
  fusionnerListes,
  fusionnerTombstones,
  lireTombstones,
  type Tombstone,
} from '../../src/noyau/tombstones';
import { baseVierge, dansStore } from './baseDeTest';

let base: IDBDatabase;
beforeEach(async () => {
  base = await baseVierge();
});

const marque = (table: string, id: string, deleted_by = 'distant'): Tombstone => ({
  table,
  id,
  deleted_at: '2026-11-30T12:00:00.000Z',
  deleted_by,
});

describe('lireTombstones', () => {
  it.each([
    ['absente', undefined],
    ['un objet', { table: 'x' }],
    ['un texte', 'liste'],
    ['nulle', null],
  ])('lit une liste vide quand la valeur stockée est %s', async (_cas, valeur) => {
    if (valeur !== undefined) {
      await dansStore(base, 'meta', (s) => s.put({ cle: 'tombstones_sync', valeur }));
    }
    expect(await lireTombstones()).toEqual([]);
  });
});

describe('fusion des tombstones', () => {
  it('remplace sur place, ajoute à la fin dans l’ordre reçu et garde les entrées inconnues', async () => {
    await fusionnerTombstones([marque('dossiers_salaries', 'a'), marque('paie_salaires', 'b')]);
    const fusion = await fusionnerTombstones([
      marque('table_inconnue', 'z'),
      marque('dossiers_salaries', 'a', 'nouveau'),
      marque('paie_salaires', ''),
    ]);
    expect(fusion.map((t) => `${t.table}|${t.id}|${t.deleted_by}`)).toEqual([
      'dossiers_salaries|a|nouveau',
      'paie_salaires|b|distant',
      'table_inconnue|z|distant',
      'paie_salaires||distant',
    ]);
    expect(await lireTombstones()).toEqual(fusion);
  });

  it('ne garde que les 2000 dernières entrées', () => {
    const stockee = Array.from({ length: 1999 }, (_, n) => marque('t', `s${n}`));
    const fusion = fusionnerListes(stockee, [
      marque('t', 'r1'),
      marque('t', 's0', 'x'),
      marque('t', 'r2'),
    ]);
    expect(fusion.length).toBe(2000);
    // s0 a été remplacé sur place puis écarté avec la tête de liste.
    expect(fusion[0].id).toBe('s1');
    expect(fusion.slice(-2).map((t) => t.id)).toEqual(['r1', 'r2']);
  });
});

describe('appliquerTombstones', () => {
  it('ne fait rien pour une liste vide', async () => {
    expect(await appliquerTombstones([], 'admin')).toBe(0);
    expect(await dernieresEntreesJournal(10)).toEqual([]);
  });

  it('supprime les fiches locales visées et journalise leur nombre', async () => {
    await enregistrerFiche('dossiers_salaries', { id: 'a' }, 'admin');
    await enregistrerFiche('paie_salaires', { id: 'b' }, 'admin');
    await enregistrerFiche('paie_salaires', { id: 'garde' }, 'admin');
    const recues = [
      marque('dossiers_salaries', 'a'),
      marque('paie_salaires', 'b'),
      marque('paie_salaires', 'absent'),
      marque('comptes', 'garde'),
      marque('paie_salaires', ''),
    ];
    expect(await appliquerTombstones(recues, 'collab_wifi')).toBe(2);
    expect(await lireFiches('dossiers_salaries')).toEqual([]);
    expect((await lireFiches('paie_salaires')).map((f) => f.id)).toEqual(['garde']);
    expect(await lireTombstones()).toEqual(recues);
    expect((await dernieresEntreesJournal(1))[0]).toMatchObject({
      utilisateur: 'collab_wifi',
      action: 'SYNC_TOMBSTONES',
      cible: 'sync_locale',
      details: 'nb=2',
    });
  });

  it('sans fiche correspondante, fusionne tout sans entrée de journal', async () => {
    const recues = [marque('dossiers_salaries', 'x'), marque('conges_absences', 'y')];
    expect(await appliquerTombstones(recues, 'admin')).toBe(0);
    expect(await lireTombstones()).toEqual(recues);
    expect(await dernieresEntreesJournal(10)).toEqual([]);
  });
});
