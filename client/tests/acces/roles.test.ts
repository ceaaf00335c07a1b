import { describe, expect, it } from 'vitest';
import { droitsDuRole, libelleRole } from '../../src/acces/roles';
import { inactiviteDepassee } from '../../src/acces/inactivite';
import { etatSaisiePin, filtrerPin, surFrappePin } from '../../src/acces/saisiePin';

describe('rôles et drapeaux', () => {
  // [code, libellé, écrire, supprimer, équipe, paramètres, audit]
  const table: [string | undefined, string, boolean, boolean, boolean, boolean, boolean][] = [
    ['proprietaire', 'Propriétaire', true, true, true, true, true],
    ['gestionnaire', 'Gestionnaire', true, true, false, false, true],
    ['operateur', 'Opérateur', true, false, false, false, false],
    ['lecteur', 'Lecteur', false, false, false, false, false],
    ['administrateur', 'Lecteur', false, false, false, false, false],
    [undefined, 'Lecteur', false, false, false, false, false],
  ];
  it.each(table)('%s', (role, libelle, ecrire, supprimer, equipe, parametres, audit) => {
    expect(libelleRole(role)).toBe(libelle);
    expect(droitsDuRole(role)).toEqual({
      peutEcrire: ecrire,
      peutSupprimer: supprimer,
      peutGererEquipe: equipe,
      peutGererParametres: parametres,
      peutVoirAudit: audit,
    });
  });

  it("ne laisse pas modifier les droits d'un rôle par un appelant", () => {
    droitsDuRole('lecteur').peutEcrire = true;
    expect(droitsDuRole('lecteur').peutEcrire).toBe(false);
  });
});

describe('inactivité', () => {
  it.each([
    [0, 10_000_000, false],
    [1_000, 900_999, false],
    [1_000, 901_000, true],
    [1_000, 5_000_000, true],
  ])('début %i, maintenant %i → %s', (debut, maintenant, attendu) => {
    expect(inactiviteDepassee(debut, maintenant)).toBe(attendu);
  });
});

describe('saisie du PIN', () => {
  it.each([
    ['12a4b56', '12456'],
    ['1234567', '123456'],
    [' 98-76 ', '9876'],
    ['abc', ''],
  ])('%s → %s', (saisie, garde) => expect(filtrerPin(saisie)).toBe(garde));

  it('le champ frappé ne montre plus que les chiffres gardés', () => {
    const champ = { value: '12a34567' } as HTMLInputElement;
    const recus: string[] = [];
    surFrappePin((chiffres) => recus.push(chiffres))({ currentTarget: champ });
    expect(champ.value).toBe('123456');
    expect(recus).toEqual(['123456']);
  });

  it.each([
    [0, false, 'Saisissez vos 6 chiffres'],
    [3, false, '3 / 6 chiffres saisis'],
    [6, false, 'PIN complet — prêt à déverrouiller'],
    [6, true, 'Vérification sécurisée…'],
  ])('%i chiffres, vérification %s', (n, enCours, texte) =>
    expect(etatSaisiePin(n, enCours)).toBe(texte),
  );
});
