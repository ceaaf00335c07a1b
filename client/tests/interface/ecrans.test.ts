import { describe, expect, it } from 'vitest';
import { droitsDuRole } from '../../src/acces/roles';
import { champsCites } from '../../src/interface/EcranAide';
import {
  horodatageLisible,
  texteControleRapide,
  texteProgression,
  texteVerification,
} from '../../src/interface/EcranJournal';
import { decouperCible } from '../../src/interface/libellesCibles';
import { libelleAction, libelleCible } from '../../src/interface/libellesJournal';
import { droitsSurSecondaire, ecranAccessible } from '../../src/coquille/ecransAccessibles';
import { entreesBarreLaterale, entreesOutils } from '../../src/interface/entreesOutils';
import { tableEcrans, type CleEcran } from '../../src/coquille/tableEcrans';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import type { DefinitionModule } from '../../src/noyau/definitions';

describe('écrans ouverts selon le rôle', () => {
  it.each([
    [
      'proprietaire',
      ['accueil', 'module', 'parametres', 'equipe', 'journal', 'formation', 'aide', 'apropos'],
    ],
    ['gestionnaire', ['accueil', 'module', 'journal', 'formation', 'aide', 'apropos']],
    ['operateur', ['accueil', 'module', 'formation', 'aide', 'apropos']],
    ['lecteur', ['accueil', 'module', 'formation', 'aide', 'apropos']],
  ])('%s', (role, attendus) => {
    const droits = droitsDuRole(role);
    const ecrans = Object.keys(tableEcrans) as CleEcran[];
    expect(ecrans.filter((e) => ecranAccessible(e, droits))).toEqual(attendus);
  });

  it.each([
    ['proprietaire', true, true],
    ['gestionnaire', true, true],
    ['operateur', true, false],
    ['lecteur', false, false],
  ])(
    '%s sur un appareil secondaire : ni équipe, ni journal, ni paramètres',
    (role, ecrire, supprimer) => {
      const droits = droitsSurSecondaire(droitsDuRole(role));
      const ecrans = Object.keys(tableEcrans) as CleEcran[];
      expect(ecrans.filter((e) => ecranAccessible(e, droits))).toEqual([
        'accueil',
        'module',
        'formation',
        'aide',
        'apropos',
      ]);
      expect([droits.peutEcrire, droits.peutSupprimer]).toEqual([ecrire, supprimer]);
    },
  );

  it('les menus ne proposent que les écrans ouverts, la barre latérale sans les paramètres', () => {
    expect(entreesOutils(droitsDuRole('gestionnaire')).map((e) => e.menu)).toEqual([
      'Journal SHA-256',
      'Formation',
      'Aide interactive',
      'À propos',
    ]);
    expect(entreesOutils(droitsDuRole('gestionnaire')).map((e) => e.plus)).toEqual([
      'Audit SHA-256',
      'Formation',
      'Aide',
      'À propos',
    ]);
    expect(entreesBarreLaterale(droitsDuRole('lecteur')).map((e) => e.barre)).toEqual([
      'Formation',
      'Aide',
      'À propos',
    ]);
  });
});

describe('journal', () => {
  it('montre la date et l’heure locales à la seconde', () => {
    // Heure locale du poste : le fuseau est fixé à Brazzaville (UTC+1, sans heure d'été).
    process.env.TZ = 'Africa/Brazzaville';
    expect(horodatageLisible('2026-11-28T10:15:30.123Z')).toBe('28/11/2026 11:15:30');
    expect(horodatageLisible('pas une date')).toBe('pas une date');
  });

  it.each([
    [{ intact: true as const, total: 17 }, 'Chaîne SHA-256 intacte (17 entrées).'],
    [{ intact: false as const, total: 17, anomalieIndex: 2 }, "Anomalie détectée à l'index 2."],
    [
      { intact: false as const, total: 5, anomalieIndex: 5, entreesAttendues: 6 },
      "Anomalie détectée à l'index 5\u00a0: 1 entrée manque en fin de journal (6 attendues).",
    ],
    [
      { intact: false as const, total: 4, anomalieIndex: 4, entreesAttendues: 7 },
      "Anomalie détectée à l'index 4\u00a0: 3 entrées manquent en fin de journal (7 attendues).",
    ],
  ])('%o', (resultat, texte) => expect(texteVerification(resultat)).toBe(texte));

  it.each([
    [
      { intact: true as const, total: 9000 },
      'Contrôle rapide des entrées récentes\u00a0: chaîne intacte (9000 entrées).',
    ],
    [
      { intact: false as const, total: 12, anomalieIndex: 10 },
      "Contrôle rapide\u00a0: anomalie détectée à l'index 10. Lancez la vérification complète.",
    ],
  ])('contrôle rapide %o', (resultat, texte) => expect(texteControleRapide(resultat)).toBe(texte));

  it.each([
    [null, 'Lecture du journal…'],
    [{ verifiees: 1200, total: 10000 }, 'Vérification… 1200 / 10000'],
  ])('progression %o', (progression, texte) => expect(texteProgression(progression)).toBe(texte));
});

describe("pages de l'aide", () => {
  it('cite les champs obligatoires du module', () => {
    expect(champsCites(catalogueModules[0])).toContain('Matricule RH, Nom du salarié');
  });

  it('cite les quatre premiers champs quand aucun n’est obligatoire', () => {
    const facultatif: DefinitionModule = {
      ...catalogueModules[0],
      champs: catalogueModules[0].champs.map((c) => ({ ...c, obligatoire: false })),
    };
    expect(champsCites(facultatif)).toBe(
      'Matricule RH, Nom du salarié, Poste occupé, Direction / Service',
    );
  });
});

describe('cibles du journal', () => {
  it.each([
    ['dossiers_salaries:abc', { table: 'dossiers_salaries', id: 'abc' }],
    ['dossiers_salaries:a:b', { table: 'dossiers_salaries', id: 'a:b' }],
    ['base_locale', null],
    ['comptes:x', null],
  ])('%s', (cible, attendu) => expect(decouperCible(cible)).toEqual(attendu));

  it.each([
    ['paie_salaires:abc', 'Bulletin de paie'],
    ['paie_salaires', 'Paie, primes et acomptes'],
    ['structure', 'Paramètres de la structure'],
    ['awa', 'awa'],
  ])('cible %s se lit « %s »', (cible, attendu) => expect(libelleCible(cible)).toBe(attendu));

  it.each([
    ['MAJ_PARAMETRES', 'Paramètres modifiés'],
    ['SUPPRESSION_GROUPEE', 'Fiches supprimées'],
    ['ACTION_FUTURE', 'ACTION_FUTURE'],
  ])('action %s se lit « %s »', (code, attendu) => expect(libelleAction(code)).toBe(attendu));
});
