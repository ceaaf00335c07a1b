import { beforeEach, describe, expect, it } from 'vitest';
import {
  enregistrerFiche,
  lireFiches,
  lireFichesDuMode,
  supprimerFiches,
} from '../../src/noyau/fiches';
import { dernieresEntreesJournal } from '../../src/noyau/journal';
import { enregistrerLot } from '../../src/noyau/lotFiches';
import { restaurerSauvegarde } from '../../src/noyau/restauration';
import { lireTombstones } from '../../src/noyau/tombstones';
import { verifierJournal } from '../../src/noyau/verificationJournal';
import { baseVierge, rouvrirBase } from './baseDeTest';

const TABLE = 'paie_salaires';
beforeEach(async () => {
  await baseVierge();
});

const journalComplet = async () => (await dernieresEntreesJournal(10_000)).reverse();

describe('enregistrerLot', () => {
  it('journalise chaque fiche comme un enregistrement seul : chaîne intacte, comptes égaux', async () => {
    await enregistrerFiche(TABLE, { id: 'b-0', numero_bulletin: 'PAI-0' }, 'proprio');
    await supprimerFiches(TABLE, ['b-0'], 'proprio');
    const lot = [
      ...Array.from({ length: 300 }, (_, i) => ({ numero_bulletin: `PAI-${i + 1}` })),
      // Recréée : son tombstone se lève ; rejouée : écrite une fois ; réécrite : version 2.
      { id: 'b-0', op_uuid: 'op-b0', numero_bulletin: 'PAI-0' },
      { id: 'b-0', op_uuid: 'op-b0', numero_bulletin: 'PAI-0' },
      { id: 'b-0', op_uuid: 'op-b0-bis', numero_bulletin: 'PAI-0 bis' },
    ];
    const ecrites = await enregistrerLot(TABLE, lot, 'awa');

    expect(ecrites).toHaveLength(lot.length);
    expect(ecrites.at(-2)).toMatchObject({ id: 'b-0', version_enregistrement: 1 });
    expect(ecrites.at(-1)).toMatchObject({ id: 'b-0', version_enregistrement: 2 });
    const fiches = await lireFiches(TABLE);
    expect(fiches).toHaveLength(301);
    expect(await lireTombstones()).toEqual([]);

    const journal = await journalComplet();
    const duLot = journal.filter((e) => e.utilisateur === 'awa');
    expect(duLot).toHaveLength(302);
    expect(duLot.filter((e) => e.action === 'CREATION')).toHaveLength(301);
    expect(duLot.at(-1)).toMatchObject({
      action: 'MODIFICATION',
      cible: `${TABLE}:b-0`,
      details: 'version=2',
    });
    expect(new Set(duLot.map((e) => e.cible))).toEqual(
      new Set(fiches.map((f) => `${TABLE}:${f.id}`)),
    );
    expect(await verifierJournal()).toEqual({ intact: true, total: journal.length });
    // Relue depuis le stockage, l'ancre compte le lot entier.
    await rouvrirBase();
    await enregistrerFiche(TABLE, { numero_bulletin: 'après' }, 'proprio');
    expect(await verifierJournal()).toEqual({ intact: true, total: journal.length + 1 });
  });

  it('un lot qui échoue au milieu n’écrit rien : ni fiche, ni journal, ni tombstone levé', async () => {
    await enregistrerFiche(TABLE, { id: 'b-0', numero_bulletin: 'PAI-0' }, 'proprio');
    await supprimerFiches(TABLE, ['b-0'], 'proprio');
    const avant = await journalComplet();
    const tombstones = await lireTombstones();

    const lot = [
      { numero_bulletin: 'PAI-1' },
      { id: 'b-0', numero_bulletin: 'PAI-0' },
      // Une valeur que la base ne sait pas ranger : l'écriture échoue au milieu du lot.
      { numero_bulletin: 'PAI-2', observations: () => 'illisible' },
      { numero_bulletin: 'PAI-3' },
    ];
    await expect(enregistrerLot(TABLE, lot, 'awa')).rejects.toThrow();

    expect(await lireFiches(TABLE)).toEqual([]);
    expect(await journalComplet()).toEqual(avant);
    expect(await lireTombstones()).toEqual(tombstones);
    expect(await verifierJournal()).toEqual({ intact: true, total: avant.length });
    // La chaîne repart de la dernière entrée validée, pas de celles du lot abandonné.
    await enregistrerLot(TABLE, [{ numero_bulletin: 'PAI-4' }], 'awa');
    expect(await verifierJournal()).toEqual({ intact: true, total: avant.length + 1 });
  });

  it.each([
    ['une fiche déjà écrite', [{ numero_bulletin: ' pai-1 ' }]],
    ['une fiche du même lot', [{ numero_bulletin: 'PAI-9' }, { numero_bulletin: 'pai-9' }]],
    [
      'la clé qu’une fiche du lot vient de prendre à une autre',
      [{ id: 'b-1', numero_bulletin: 'PAI-7' }, { numero_bulletin: 'PAI-7' }],
    ],
  ])('refuse tout le lot quand une clé est déjà portée par %s', async (_cas, lot) => {
    await enregistrerFiche(TABLE, { id: 'b-1', numero_bulletin: 'PAI-1' }, 'proprio');
    await expect(enregistrerLot(TABLE, lot, 'awa')).rejects.toThrow(/déjà attribué/);
    expect((await lireFiches(TABLE)).map((f) => f.numero_bulletin)).toEqual(['PAI-1']);
  });

  it('laisse une fiche du lot reprendre la clé qu’une autre du lot vient de quitter', async () => {
    await enregistrerFiche(TABLE, { id: 'b-1', numero_bulletin: 'PAI-1' }, 'proprio');
    await enregistrerLot(
      TABLE,
      [{ id: 'b-1', numero_bulletin: 'PAI-1 bis' }, { numero_bulletin: 'PAI-1' }],
      'awa',
    );
    expect((await lireFiches(TABLE)).map((f) => f.numero_bulletin).sort()).toEqual([
      'PAI-1',
      'PAI-1 bis',
    ]);
  });

  it('date les fiches du lot dans son ordre, comme des enregistrements successifs', async () => {
    const ecrites = await enregistrerLot(
      TABLE,
      Array.from({ length: 20 }, (_, i) => ({ numero_bulletin: `PAI-${i}` })),
      'awa',
    );
    const instants = ecrites.map((f) => Date.parse(String(f.modifie_le)));
    expect(instants.every((t, i) => i === 0 || t > instants[i - 1])).toBe(true);
    expect((await lireFichesDuMode(TABLE, false)).map((f) => f.numero_bulletin)[0]).toBe('PAI-19');
  });

  // Les clés comparées sont tenues en mémoire entre deux lots : tout ce qui change la table
  // autrement qu'un lot doit les faire relire, et un lot refusé ne doit rien y laisser.
  it.each([
    ['une suppression', () => supprimerFiches(TABLE, ['b-1'], 'proprio'), 'PAI-1', true],
    [
      'une restauration',
      () => restaurerSauvegarde({ [TABLE]: [{ id: 'r-1', numero_bulletin: 'PAI-R' }] }, 'proprio'),
      'PAI-1',
      true,
    ],
    [
      'une restauration qui apporte la clé',
      () => restaurerSauvegarde({ [TABLE]: [{ id: 'r-1', numero_bulletin: 'PAI-5' }] }, 'proprio'),
      'PAI-5',
      false,
    ],
    [
      'un lot refusé au milieu',
      () =>
        enregistrerLot(TABLE, [{ numero_bulletin: 'PAI-5' }, { numero_bulletin: 'PAI-1' }], 'awa'),
      'PAI-5',
      true,
    ],
    ['une nouvelle connexion', () => rouvrirBase(), 'PAI-1', false],
    [
      'une fiche d’entraînement',
      () => enregistrerLot(TABLE, [{ numero_bulletin: 'PAI-5' }], 'awa', true),
      'PAI-5',
      true,
    ],
  ])('relit les clés après %s', async (_cas, changer, cle, libre) => {
    await enregistrerFiche(TABLE, { id: 'b-1', numero_bulletin: 'PAI-1' }, 'proprio');
    // Ce lot charge les clés en mémoire avant le changement.
    await enregistrerLot(TABLE, [{ numero_bulletin: 'PAI-2' }], 'awa');
    await changer().catch(() => undefined);
    const ecriture = enregistrerLot(TABLE, [{ numero_bulletin: ` ${cle.toLowerCase()} ` }], 'awa');
    if (libre) await expect(ecriture).resolves.toHaveLength(1);
    else await expect(ecriture).rejects.toThrow(/déjà attribué/);
  });
});
