import { describe, expect, it } from 'vitest';
import { definitionDeTable } from '../../src/noyau/catalogueModules';
import type { Fiche } from '../../src/noyau/fiche';
import { lignesFichesLiees } from '../../src/espace/fichesLiees';
import { liensDuModule, mentionLienDisparu } from '../../src/espace/lienDisparu';

const salaries = definitionDeTable('dossiers_salaries');
const contrats = definitionDeTable('contrats_avenants');

const fiche = (id: string, valeurs: Record<string, unknown>) => ({ id, ...valeurs }) as Fiche;
const aline = fiche('a', { matricule_rh: 'DAD-2026-001', nom_complet: 'Aline Exemple' });
const marc = fiche('m', { matricule_rh: 'DAD-2026-002', nom_complet: 'Marc Exemple' });
const liees = (table: string, matricules: string[]) =>
  matricules.map((m, i) => fiche(`${table}-${i}`, { matricule_rh: m }));

const tables = {
  contrats_avenants: liees('c', ['DAD-2026-001', ' dad-2026-001', 'DAD-2026-002']),
  conges_absences: liees('g', ['DAD-2026-001']),
  paie_salaires: liees('p', ['DAD-2026-001', 'DAD-2026-001', 'DAD-2026-001']),
  evaluations_discipline: [],
};

describe('fiches qui restent liées à un salarié supprimé', () => {
  it.each([
    [
      'comptes par module, casse et blancs ignorés, modules vides tus',
      [aline, marc],
      ['a'],
      tables,
      [
        'Aline Exemple : 2\u00a0contrats, 1\u00a0congé, 3\u00a0bulletins restent liés à ce matricule.',
      ],
    ],
    [
      'une ligne par salarié, singulier pour une seule fiche',
      [aline, marc],
      ['a', 'm'],
      { ...tables, paie_salaires: [], conges_absences: [] },
      [
        'Aline Exemple : 2\u00a0contrats restent liés à ce matricule.',
        'Marc Exemple : 1\u00a0contrat reste lié à ce matricule.',
      ],
    ],
    ['aucune fiche liée : aucune ligne', [aline, marc], ['m'], { conges_absences: [] }, []],
    [
      'un doublon restant garde les liens vivants',
      [aline, fiche('a2', { matricule_rh: 'DAD-2026-001', nom_complet: 'Aline Double' })],
      ['a'],
      tables,
      [],
    ],
  ])('%s', (_nom, toutes, ids, tablesLiees, attendu) => {
    expect(lignesFichesLiees(salaries, toutes, ids, tablesLiees)).toEqual(attendu);
  });

  it('un contrat dont le salarié n’existe plus dit « salarié supprimé », les autres gardent leur valeur', () => {
    const liens = liensDuModule(contrats, { dossiers_salaries: [marc] });
    const [vers1, , vers2] = tables.contrats_avenants;
    expect(mentionLienDisparu(liens, vers1, 'matricule_rh')).toBe('salarié supprimé');
    expect(mentionLienDisparu(liens, vers2, 'matricule_rh')).toBeUndefined();
    expect(mentionLienDisparu(liens, vers1, 'nom_complet')).toBeUndefined();
    expect(liensDuModule(contrats, {})).toBeNull();
    expect(liensDuModule(salaries, { dossiers_salaries: [marc] })).toBeNull();
  });
});
