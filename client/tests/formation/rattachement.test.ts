import { describe, expect, it } from 'vitest';
import { rattacherAuxComptes } from '../../src/formation/rattachementResultats';
import type { ResultatFormation } from '../../src/formation/resultatFormation';

const resultat = (apprenant: string, module_id: string, note = 16): ResultatFormation => ({
  id: `${apprenant}::${module_id}`,
  apprenant_id: apprenant,
  module_id,
  etat: note >= 14 ? 'reussi' : 'en_cours',
  note,
  reference: `CERT-DAD-${module_id.toUpperCase()}-0042`,
});

const COMPTES = [
  { id: 'c-awa', nom_complet: 'Awa Ngoma' },
  { id: 'c-paul-1', nom_complet: 'Paul Mbemba' },
  { id: 'c-paul-2', nom_complet: 'Paul Mbemba' },
  { id: 'c-rita', nom_complet: 'Rita Okemba' },
];

describe('résultats rangés sous un nom, rattachés au compte', () => {
  it.each<[string, ResultatFormation[], ResultatFormation[], string[]]>([
    [
      'un seul compte porte le nom : le résultat passe sous son identifiant',
      [resultat('Awa Ngoma', 'module1'), resultat('Awa Ngoma', 'module2', 8)],
      [
        { ...resultat('c-awa', 'module1'), reference: 'CERT-DAD-MODULE1-0042' },
        { ...resultat('c-awa', 'module2', 8), reference: 'CERT-DAD-MODULE2-0042' },
      ],
      ['Awa Ngoma::module1', 'Awa Ngoma::module2'],
    ],
    [
      'homonymes : on ne sait pas qui a réussi, rien ne bouge',
      [resultat('Paul Mbemba', 'module1')],
      [],
      [],
    ],
    ['plus aucun compte de ce nom : rien ne bouge', [resultat('Ancien Nom', 'module1')], [], []],
    ['déjà rangé sous le compte : rien ne bouge', [resultat('c-rita', 'module1')], [], []],
    [
      'le compte a déjà son résultat du module : il n’est pas écrasé',
      [resultat('c-rita', 'module1', 20), resultat('Rita Okemba', 'module1', 12)],
      [],
      [],
    ],
  ])('%s', (_cas, stockes, ecrits, retires) => {
    expect(rattacherAuxComptes(stockes, COMPTES)).toEqual({ ecrits, retires });
  });
});
