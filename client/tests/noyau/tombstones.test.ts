import { beforeEach, describe, expect, it } from 'vitest';
import { fusionnerListes, lireTombstones, type Tombstone } from '../../src/noyau/tombstones';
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
