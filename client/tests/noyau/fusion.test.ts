import { describe, expect, it } from 'vitest';
import type { Fiche } from '../../src/noyau/fiche';
import {
  appliquerChangement,
  deciderFusion,
  unirTombstones,
  type ChangementRecu,
  type DecisionFusion,
  type EtatTable,
} from '../../src/noyau/fusion';
import { MAX_TOMBSTONES, type Tombstone } from '../../src/noyau/tombstones';

const TABLE = 'dossiers_salaries';
const jour = (h: number) => `2026-12-01T${String(h).padStart(2, '0')}:00:00.000Z`;

/** Fiche « f1 » : version, heure de modification, opération, heure de création (vie). */
const f = (version: number | undefined, heure: number, op: string, creee = 1): Fiche => ({
  id: 'f1',
  op_uuid: op,
  version_enregistrement: version as number,
  cree_le: jour(creee),
  modifie_le: jour(heure),
  est_formation: false,
  nom_complet: op,
});
const marque = (heure: number, par = 'awa', id = 'f1', table = TABLE): Tombstone => ({
  table,
  id,
  deleted_at: jour(heure),
  deleted_by: par,
});

describe('décision de fusion', () => {
  // [cas, fiche locale, fiche reçue, décision]
  const cas: [string, Fiche | null, Fiche, DecisionFusion][] = [
    ['aucune fiche locale', null, f(3, 5, 'b'), 'remplacer'],
    ['même opération reçue deux fois', f(2, 3, 'a'), f(2, 3, 'a'), 'garder'],
    ['version suivante', f(2, 3, 'a'), f(3, 4, 'b'), 'remplacer'],
    ['version plus loin devant', f(2, 3, 'a'), f(5, 6, 'b'), 'remplacer'],
    ['même version, autre écriture', f(2, 3, 'a'), f(2, 4, 'b'), 'conflit'],
    ['version reçue plus ancienne', f(4, 5, 'a'), f(3, 6, 'b'), 'garder'],
    [
      'locale sans version (lue 1), reçue en version 2',
      f(undefined, 3, 'a'),
      f(2, 4, 'b'),
      'remplacer',
    ],
    [
      'locale sans version (lue 1), reçue en version 1',
      f(undefined, 3, 'a'),
      f(1, 4, 'b'),
      'conflit',
    ],
    ['recréée après suppression, version plus basse', f(5, 3, 'a'), f(1, 9, 'b', 8), 'remplacer'],
    ['vie plus ancienne reçue', f(1, 9, 'a', 8), f(5, 3, 'b'), 'garder'],
  ];
  it.each(cas)('%s → %s', (_cas, locale, distante, attendue) => {
    expect(deciderFusion(locale, distante)).toBe(attendue);
  });
});

describe('union des tombstones', () => {
  it('garde une marque par fiche, la plus récente, rangée par date, quel que soit l’ordre', () => {
    const a = [marque(5, 'awa'), marque(2, 'awa', 'f2')];
    const b = [marque(7, 'bruno'), marque(2, 'awa', 'f3'), marque(5, 'awa', 'f1', 'paie_salaires')];
    const attendue = [
      marque(2, 'awa', 'f2'),
      marque(2, 'awa', 'f3'),
      marque(5, 'awa', 'f1', 'paie_salaires'),
      marque(7, 'bruno'),
    ];
    expect(unirTombstones(a, b)).toEqual(attendue);
    expect(unirTombstones(b, a)).toEqual(attendue);
    expect(unirTombstones([marque(7, 'awa')], [marque(7, 'bruno')])).toEqual(
      unirTombstones([marque(7, 'bruno')], [marque(7, 'awa')]),
    );
  });

  it('ne garde que les plus récentes au-delà de la limite', () => {
    const liste = Array.from({ length: MAX_TOMBSTONES + 1 }, (_, i) => ({
      ...marque(1, 'awa', `f${i}`),
      deleted_at: new Date(Date.UTC(2026, 0, 1) + i).toISOString(),
    }));
    const union = unirTombstones(liste, []);
    expect(union).toHaveLength(MAX_TOMBSTONES);
    expect(union[0].id).toBe('f1');
  });
});

/** Toutes les permutations d'une liste (ordre de réception des changements). */
function permutations<T>(liste: readonly T[]): T[][] {
  if (liste.length <= 1) return [[...liste]];
  return liste.flatMap((x, i) =>
    permutations([...liste.slice(0, i), ...liste.slice(i + 1)]).map((p) => [x, ...p]),
  );
}

const appliquerTout = (depart: EtatTable, changements: readonly ChangementRecu[]) =>
  changements.reduce((etat, c) => appliquerChangement(TABLE, etat, c).etat, depart);

describe('convergence', () => {
  const vide: EtatTable = { fiches: {}, tombstones: [] };
  // [cas, changements reçus, fiche finale (null : supprimée), tombstones finales]
  const cas: [string, ChangementRecu[], Fiche | null, Tombstone[]][] = [
    [
      'versions successives et écriture concurrente',
      [
        { fiche: f(1, 1, 'a') },
        { fiche: f(2, 2, 'b') },
        { fiche: f(2, 3, 'c') },
        { fiche: f(3, 4, 'd') },
      ],
      f(3, 4, 'd'),
      [],
    ],
    [
      'conflit non réglé : la même fiche retenue partout',
      [{ fiche: f(1, 1, 'a') }, { fiche: f(2, 2, 'b') }, { fiche: f(2, 3, 'c') }],
      f(2, 3, 'c'),
      [],
    ],
    [
      'suppression après les écritures',
      [{ fiche: f(1, 1, 'a') }, { fiche: f(2, 2, 'b') }, { tombstone: marque(3) }],
      null,
      [marque(3)],
    ],
    [
      'écriture après la suppression, puis recréation',
      [
        { fiche: f(1, 1, 'a') },
        { fiche: f(2, 4, 'b') },
        { tombstone: marque(3) },
        { tombstone: marque(5, 'bruno') },
        { fiche: f(1, 6, 'c', 6) },
      ],
      f(1, 6, 'c', 6),
      [marque(5, 'bruno')],
    ],
  ];
  it.each(cas)('%s : même table dans chaque ordre', (_cas, changements, finale, tombstones) => {
    for (const ordre of permutations(changements)) {
      const etat = appliquerTout(vide, ordre);
      expect(etat.fiches).toEqual(finale ? { f1: finale } : {});
      expect(etat.tombstones).toEqual(tombstones);
    }
  });

  it('signale le conflit avec la fiche locale d’avant et la fiche reçue', () => {
    const locale = f(2, 2, 'b');
    const distante = f(2, 3, 'c');
    const resultat = appliquerChangement(
      TABLE,
      { fiches: { f1: locale }, tombstones: [] },
      {
        fiche: distante,
      },
    );
    expect(resultat.decision).toBe('conflit');
    expect(resultat.conflit).toEqual({ locale, distante });
  });

  it('une suppression ne touche que sa table', () => {
    const etat = { fiches: { f1: f(1, 1, 'a') }, tombstones: [] };
    const resultat = appliquerChangement(TABLE, etat, {
      tombstone: marque(3, 'awa', 'f1', 'paie_salaires'),
    });
    expect(resultat.etat.fiches).toEqual(etat.fiches);
  });
});
