import { describe, expect, it } from 'vitest';
import { definitionDeTable } from '../../src/noyau/catalogueModules';
import { nomFicheModule } from '../../src/espace/nomFicheModule';

describe('nomFicheModule', () => {
  it.each([
    [
      'un contrat se dit par son numéro et son titulaire',
      'contrats_avenants',
      { id: 'c1', numero_contrat: 'CTR-001', nom_complet: 'Aline Exemple' },
      'CTR-001 (Aline Exemple)',
    ],
    [
      'un bulletin ne se lit pas comme le salarié',
      'paie_salaires',
      { id: 'b1', numero_bulletin: 'BUL-7', nom_complet: 'Marc Exemple' },
      'BUL-7 (Marc Exemple)',
    ],
    [
      'sans nom, la référence seule',
      'contrats_avenants',
      { id: 'c2', numero_contrat: 'CTR-9' },
      'CTR-9',
    ],
    [
      'sans référence, le nom seul',
      'contrats_avenants',
      { id: 'c3', nom_complet: 'Sophie Exemple' },
      'Sophie Exemple',
    ],
    [
      'ni l’un ni l’autre : rien, pas l’identifiant technique',
      'contrats_avenants',
      { id: 'c4' },
      '',
    ],
  ])('%s', (_cas, table, fiche, attendu) => {
    expect(nomFicheModule(definitionDeTable(table), fiche)).toBe(attendu);
  });
});
