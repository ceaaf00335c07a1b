import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  CLE_PREMIERES_RETENUES,
  premieresRetenues,
  retenirPremieres,
} from '../../src/donnees/premieresRetenues';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import type { Fiche } from '../../src/noyau/fiche';
import { stockageMemoire } from '../acces/stockageMemoire';
import { baseVierge } from '../noyau/baseDeTest';

const PAIE = 'paie_salaires';

const fiche = (id: string, mois: number, formation = false): Fiche => ({
  id,
  op_uuid: `op-${id}`,
  version_enregistrement: 1,
  cree_le: `2026-0${mois}-01T08:00:00.000Z`,
  modifie_le: `2026-0${mois}-01T08:00:00.000Z`,
  est_formation: formation,
  numero_bulletin: `BP-${id}`,
});

let stockage: Storage;
beforeEach(async () => {
  await baseVierge();
  stockage = stockageMemoire();
  vi.stubGlobal('window', { localStorage: stockage });
  await sourceLocale().ecrireFusion(PAIE, [], () => ({
    fiches: [fiche('b1', 1), fiche('b2', 2), fiche('b3', 3), fiche('e1', 4, true)],
    idsRetires: [],
    resultat: undefined,
  }));
});
afterEach(() => {
  vi.unstubAllGlobals();
});

const idsLus = async (formation: boolean, nombre: number) =>
  (await sourceLocale().lirePremieresFiches(PAIE, formation, nombre)).map((f) => f.id).sort();

describe('premières lignes retenues', () => {
  it('sont relues par identifiant, sans les fiches disparues ni celles de l’autre mode', async () => {
    retenirPremieres(PAIE, false, ['b2', 'e1', 'absente', 'b1']);
    retenirPremieres(PAIE, true, ['e1', 'b3']);
    expect(await idsLus(false, 10)).toEqual(['b1', 'b2']);
    expect(await idsLus(false, 1)).toEqual(['b2']);
    expect(await idsLus(true, 10)).toEqual(['e1']);
    // Rien de retenu pour une autre table : les plus récentes, comme sans mémoire.
    expect(premieresRetenues('conges_absences', false)).toEqual([]);
  });

  it.each([
    ['absente', null],
    ['illisible', '{pas du json'],
    ['un tableau', '["b1"]'],
    ['des identifiants non textuels', JSON.stringify({ [`${PAIE}|reel`]: [1, 2] })],
    ['des fiches toutes disparues', JSON.stringify({ [`${PAIE}|reel`]: ['absente'] })],
  ])('valeur %s : repli sur les plus récemment modifiées', async (_cas, valeur) => {
    if (valeur !== null) stockage.setItem(CLE_PREMIERES_RETENUES, valeur);
    expect((await sourceLocale().lirePremieresFiches(PAIE, false, 3)).map((f) => f.id)).toEqual([
      'b3',
      'b2',
    ]);
  });

  it('un stockage plein ne fait rien perdre d’autre qu’elles, sans erreur', async () => {
    retenirPremieres(PAIE, false, ['b1']);
    stockage.setItem = () => {
      throw new DOMException('plein', 'QuotaExceededError');
    };
    expect(() => retenirPremieres(PAIE, false, ['b2'])).not.toThrow();
    expect(premieresRetenues(PAIE, false)).toEqual(['b1']);
  });
});
