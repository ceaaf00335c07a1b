import { describe, expect, it } from 'vitest';
import { optionsReference, texteOption, valeursChoisies } from '../../src/espace/choixReference';
import { exemplesDe, moduleParId } from './fichesDeTest';

const salaries = moduleParId('module1');
const champDe = (moduleId: string, cle: string) =>
  moduleParId(moduleId).champs.find((c) => c.cle === cle)!;

describe('champ lié à un salarié', () => {
  it('propose « matricule — nom complet » et ignore les fiches sans matricule', () => {
    const [aline, marc] = exemplesDe('module1');
    const options = optionsReference(champDe('module2', 'matricule_rh'), salaries, [
      aline,
      marc,
      { ...marc, id: 'sans', matricule_rh: '' },
    ]);
    expect(options.map(texteOption)).toEqual([
      'DAD-2026-001 — Aline Exemple',
      'DAD-2026-002 — Marc Exemple',
    ]);
  });

  it.each(['module2', 'module3', 'module4', 'module5'])(
    'dans %s, stocke le matricule et remplit le nom du salarié',
    (moduleId) => {
      const champ = champDe(moduleId, 'matricule_rh');
      const [option] = optionsReference(champ, salaries, exemplesDe('module1').slice(0, 1));
      expect(valeursChoisies(moduleParId(moduleId), champ, option)).toEqual({
        matricule_rh: 'DAD-2026-001',
        nom_complet: 'Aline Exemple',
      });
    },
  );
});
