import { describe, expect, it } from 'vitest';
import { exemplesAEffacer } from '../../src/parametres/exemplesAEffacer';
import { exemplesDe, ficheReelle, moduleParId } from '../espace/fichesDeTest';

describe('exemples que l’effacement retirerait', () => {
  it('compte par module les seuls exemples intacts, dans l’ordre du catalogue', () => {
    const [modifie, ...intacts] = exemplesDe('module1');
    const tables = {
      conges_absences: exemplesDe('module3').slice(0, 1),
      dossiers_salaries: [
        { ...modifie!, est_exemple: false },
        ...intacts,
        ficheReelle('module1', { nom_complet: 'Aline' }),
      ],
      paie_salaires: [ficheReelle('module4', { nom_complet: 'Marc' })],
    };
    expect(exemplesAEffacer(tables)).toEqual([
      { module: moduleParId('module1').nom, nombre: 2 },
      { module: moduleParId('module3').nom, nombre: 1 },
    ]);
    expect(exemplesAEffacer({})).toEqual([]);
  });
});
