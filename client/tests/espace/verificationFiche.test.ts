import { describe, expect, it } from 'vitest';
import { plageVisible } from '../../src/espace/plageVisible';
import { premiereErreurRapide, verifierFiche } from '../../src/espace/verificationFiche';
import { MESSAGE_NOMBRE_ENTIER } from '../../src/noyau/nombres';
import { calculerChamps, valeursParDefaut } from '../../src/noyau/servicesDefinition';
import { exemplesDe, moduleParId } from './fichesDeTest';

describe('contrôles avant enregistrement', () => {
  const module1 = moduleParId('module1');
  const valide = () => ({ ...exemplesDe('module1')[0] }) as Record<string, unknown>;

  it('un exemple complet passe', () => {
    expect(verifierFiche(module1, valide())).toEqual({});
  });

  it.each([
    ['nom_complet', '   ', 'Le champ « Nom du salarié » est obligatoire.'],
    ['montant_attendu', -5, 'Le champ « Salaire mensuel » ne peut pas être négatif.'],
    ['date_embauche', '31/02/2026', "La date 31/02/2026 n'existe pas dans le calendrier."],
    ['date_embauche', '', 'Le champ « Date embauche » est obligatoire.'],
    ['date_naissance', '1/1/2026', 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).'],

    ['montant_attendu', '150000,50', MESSAGE_NOMBRE_ENTIER],
  ])('%s = %j', (cle, valeur, message) => {
    expect(verifierFiche(module1, { ...valide(), [cle]: valeur })).toEqual({ [cle]: message });
  });

  it('un message par champ, et un décimal négatif est admis', () => {
    const module5 = moduleParId('module5');
    const erreurs = verifierFiche(module5, {
      ...exemplesDe('module5')[0],
      note_eval: -5,
      montant_mvt: -1,
      evaluateur: '',
      date_prochaine: '',
    });
    expect(Object.keys(erreurs)).toEqual(['evaluateur', 'montant_mvt']);
  });

  it('un entier négatif est refusé', () => {
    const module2 = moduleParId('module2');
    expect(verifierFiche(module2, { ...exemplesDe('module2')[0], periode_essai: -1 })).toEqual({
      periode_essai: 'Le champ « Essai jours » ne peut pas être négatif.',
    });
  });
});

describe('création rapide', () => {
  const module1 = moduleParId('module1');

  it('s’arrête au premier champ obligatoire vide, dans l’ordre du module', () => {
    const valeurs = {
      ...valeursParDefaut(module1),
      matricule_rh: 'M-1',
      nom_complet: 'Nadia',
      poste: 'Juriste',
      date_naissance: '03/05/1990',
    };
    expect(premiereErreurRapide(module1, calculerChamps(module1, valeurs))).toBe(
      'Le champ « Téléphone » est obligatoire.',
    );
  });

  it.each([
    ['date_naissance', '20/13/2026', 'Date naissance : Le mois doit être compris entre 01 et 12.'],
    ['montant_attendu', '150 000,50', `Salaire mensuel : ${MESSAGE_NOMBRE_ENTIER}`],
  ])('préfixe le message de saisie du libellé (%s)', (cle, valeur, message) => {
    const valeurs = { ...exemplesDe('module1')[0], [cle]: valeur };
    expect(premiereErreurRapide(module1, valeurs)).toBe(message);
  });
});

describe('lignes visibles d’une longue liste', () => {
  it.each([
    // nombre, hauteur, haut des lignes (px, relatif à la fenêtre), fenêtre, marge → [début, fin[
    [0, 50, 100, 800, 10, [0, 0]],
    [30000, 50, 300, 800, 10, [0, 20]],
    [30000, 50, -5000, 800, 10, [90, 126]],
    [30000, 50, -1_499_000, 800, 10, [29970, 30000]],
    [5, 50, 0, 800, 10, [0, 5]],
  ])('%i lignes de %i px, haut %i, fenêtre %i', (n, h, haut, fenetre, marge, [debut, fin]) => {
    expect(plageVisible(n, h, haut, fenetre, marge)).toEqual({ debut, fin });
  });
});
