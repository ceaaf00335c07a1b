import { describe, expect, it } from 'vitest';
import { basculerAffichees, toutEstSelectionne } from '../../src/espace/CasesSelection';
import { libelleSuppression } from '../../src/espace/libelleSuppression';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import type { Fiche } from '../../src/noyau/fiche';

const fiche = (id: string, nom_complet = ''): Fiche => ({
  id,
  op_uuid: `op-${id}`,
  version_enregistrement: 1,
  cree_le: '',
  modifie_le: '',
  est_formation: false,
  nom_complet,
});

const visibles = [fiche('a'), fiche('b')];

describe('« Tout sélectionner » sur les lignes affichées', () => {
  it.each([
    ['rien de choisi', [], false, ['a', 'b']],
    ['une cachée choisie', ['x'], false, ['a', 'b', 'x']],
    ['une visible et une cachée', ['a', 'x'], false, ['a', 'b', 'x']],
    ['toutes les visibles et une cachée', ['a', 'b', 'x'], true, ['x']],
  ])('%s', (_cas, choisies, coche, apres) => {
    const ids = new Set(choisies);
    expect(toutEstSelectionne(visibles, ids)).toBe(coche);
    expect([...basculerAffichees(visibles, ids)].sort()).toEqual(apres);
  });

  it('reste décochée sur une liste vide', () => {
    expect(toutEstSelectionne([], new Set(['x']))).toBe(false);
  });
});

describe('confirmation de suppression', () => {
  const fiches = ['Awa', 'Bruno', 'Chantal', 'Didier', 'Émile', 'Fanny'].map((nom, n) =>
    fiche(`f${n}`, nom),
  );
  it.each([
    [['f0'], '«\u00a0Awa\u00a0»'],
    [['f0', 'f1'], '«\u00a0Awa\u00a0» et «\u00a0Bruno\u00a0»'],
    [
      ['f0', 'f1', 'f2', 'f3', 'f4'],
      '«\u00a0Awa\u00a0», «\u00a0Bruno\u00a0», «\u00a0Chantal\u00a0», «\u00a0Didier\u00a0» et «\u00a0Émile\u00a0»',
    ],
    [['f0', 'f1', 'f2', 'f3', 'f4', 'f5'], '6 élément(s) sélectionné(s)'],
    [['disparue'], '«\u00a0disparue\u00a0»'],
  ])('%j → %s', (ids, attendu) =>
    expect(libelleSuppression(catalogueModules[0]!, fiches, ids)).toBe(attendu),
  );

  it('nomme un bulletin par son numéro, pas seulement par le salarié', () => {
    const bulletin = { ...fiche('b1', 'Aline Exemple'), numero_bulletin: 'BUL-DAD-301' };
    const paie = catalogueModules.find((m) => m.table === 'paie_salaires')!;
    expect(libelleSuppression(paie, [bulletin], ['b1'])).toBe(
      '«\u00a0BUL-DAD-301 (Aline Exemple)\u00a0»',
    );
  });
});
