import { describe, expect, it } from 'vitest';
import {
  colonnesListeTelephone,
  enteteCourt,
  totalColonne,
} from '../../src/espace/colonnesListeTelephone';
import { couleurStatut } from '../../src/espace/couleurStatut';
import { estMonetaire } from '../../src/commun/champsMonetaires';
import { libelleFiche } from '../../src/noyau/libelleFiche';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import { exemplesDe, moduleParId } from './fichesDeTest';

describe('colonnes du tableau sur téléphone', () => {
  it.each([
    [
      'module1',
      'matricule_rh Matricule RH gauche, nom_complet Nom du salarié gauche, statut Statut centre',
    ],
    [
      'module2',
      'numero_contrat Réf. gauche, matricule_rh Matricule RH gauche, nom_complet Salarié gauche',
    ],
    [
      'module3',
      'reference_conge Réf. absence gauche, matricule_rh Matricule RH gauche, nom_complet Salarié gauche',
    ],
    ['module4', 'numero_bulletin Réf. gauche, date_paie Date centre, montant_total Total droite'],
    [
      'module5',
      'reference_suivi Réf. acte RH gauche, date_suivi Date centre, matricule_rh Matricule RH gauche',
    ],
  ])('%s', (id, attendu) => {
    const colonnes = colonnesListeTelephone(moduleParId(id));
    expect(colonnes.map((c) => `${c.champ.cle} ${c.entete} ${c.alignement}`).join(', ')).toBe(
      attendu,
    );
  });

  it('seul module4 a une colonne d’argent (donc une ligne de totaux)', () => {
    const avecArgent = catalogueModules.filter((m) =>
      colonnesListeTelephone(m).some((c) => c.monnaie),
    );
    expect(avecArgent.map((m) => m.id)).toEqual(['module4']);
  });

  it.each([
    ['Immatriculation du car', 'Véhicule'],
    ['Numéro de lot', 'Réf.'],
    ['Catégorie client', 'Cat.'],
    ['Conducteur titulaire', 'Conducteur'],
    ['Statut (interne)', 'Statut'],
    ['Date de départ', 'Date'],
    ['Montant réellement versé', 'Versé'],
    ['Montant attendu (FCFA)', 'Attendu'],
    ['Reste a verser', 'Arriéré'],
    ['Total des arriérés', 'Arriéré'],
    ['Solde du compte', 'Solde'],
    ['Coût total', 'Coût'],
    ['Montant de la prime', 'Montant'],
    ['Prix unitaire', 'Prix'],
    ['Intérimaire', 'Intérimaire'],
    ['Responsable du suivi', 'Responsable'],
    ['Nom du bénéficiaire', 'Nom du bénéficiaire'],
  ])('en-tête court de « %s »', (libelle, attendu) => expect(enteteCourt(libelle)).toBe(attendu));

  it('totaux : valeurs finies seulement, arrondi au centime', () => {
    expect(totalColonne([392000, 356000, 226000])).toBe(974000);
    expect(totalColonne([0.1, 0.2, '', 'abc', null, '5'])).toBe(5.3);
  });
});

describe('couleur des statuts du catalogue', () => {
  const couleurs = Object.fromEntries(
    catalogueModules
      .flatMap((m) => m.champs.filter((c) => c.type === 'statut').flatMap((c) => c.options ?? []))
      .map((option) => [option, couleurStatut(option)]),
  );

  it.each([
    ['green', ['Actif', 'Payé', 'Validé']],
    ['orange', ['En attente', 'Planifié', 'Suivi requis']],
    ['red', ['Suspendu']],
    ['gray', ['Archivé']],
    [
      'blue',
      [
        'Période essai',
        'En congé',
        'Sorti',
        'En vigueur',
        'À renouveler',
        'Signé',
        'Résilié',
        'Approuvé',
        'Refusé',
        'Clôturé',
        'Acompte versé',
      ],
    ],
  ])('%s', (couleur, options) => {
    expect(
      Object.keys(couleurs)
        .filter((o) => couleurs[o] === couleur)
        .sort(),
    ).toEqual([...options].sort());
  });

  it.each([
    ['Annulée', 'red'],
    ['En retard', 'red'],
    ['Au garage', 'orange'],
  ])('%s → %s', (v, c) => expect(couleurStatut(v)).toBe(c));
});

describe('libellé d’une fiche', () => {
  it.each([
    ['module1', 'Aline Exemple'],
    ['module2', 'CTR-DAD-101'],
    ['module3', 'Aline Exemple'],
    ['module4', 'Aline Exemple'],
    ['module5', 'Aline Exemple'],
  ])('%s', (id, attendu) => {
    const exemple = exemplesDe(id)[0];
    expect(libelleFiche({ ...exemple, nom_complet: exemple.nom_complet ?? 'Aline Exemple' })).toBe(
      attendu,
    );
  });

  it('les blancs sont sautés, l’identifiant vient en dernier', () => {
    expect(libelleFiche({ numero_contrat: '  ', nom_complet: ' Zoé ', id: 'a' })).toBe('Zoé');
    expect(libelleFiche({ nom_complet: '', id: 'abc' })).toBe('abc');
  });
});

describe('champs monétaires', () => {
  it('chaque montant et les calculs reste_a_payer et montant_total', () => {
    const cles = catalogueModules.flatMap((m) =>
      m.champs.filter(estMonetaire).map((c) => `${m.id}.${c.cle}`),
    );
    expect(cles).toEqual([
      'module1.montant_attendu',
      'module1.montant_verse',
      'module1.reste_a_payer',
      'module2.montant_attendu',
      'module2.montant_verse',
      'module2.reste_a_payer',
      'module3.prix_unitaire',
      'module3.montant_total',
      'module4.prix_unitaire',
      'module4.montant_total',
      'module4.montant_verse',
      'module4.reste_a_payer',
      'module5.montant_mvt',
    ]);
  });
});
