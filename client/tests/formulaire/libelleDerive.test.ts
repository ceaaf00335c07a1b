import { describe, expect, it } from 'vitest';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import type { DefinitionChamp } from '../../src/noyau/definitions';
import { colonnesTelephone } from '../../src/formulaire/colonnesTelephone';
import { estimerLargeur } from '../../src/formulaire/largeurEstimee';
import { deriverLibelle, EXEMPLE_TELEPHONE } from '../../src/formulaire/libelleDerive';
import { profilLargeur } from '../../src/formulaire/profilLargeur';

const champ = (partiel: Partial<DefinitionChamp> & { cle: string }): DefinitionChamp => ({
  libelle: partiel.cle,
  type: 'texte',
  ...partiel,
});

const module = (id: string) => catalogueModules.find((m) => m.id === id)!;

describe('libellés dérivés du catalogue', () => {
  const montants = new Set(['montant_attendu', 'montant_verse', 'prix_unitaire', 'montant_mvt']);
  const calculesArgent = new Set(['reste_a_payer', 'montant_total']);

  it.each(catalogueModules.flatMap((m) => m.champs.map((c) => [m.id, c.cle, c] as const)))(
    '%s %s',
    (_, cle, c) => {
      const { label, labelComplet } = deriverLibelle(c, 'FCFA');
      const attendu =
        c.libelle === 'Nombre de jours'
          ? 'Nb jours'
          : montants.has(cle) || calculesArgent.has(cle)
            ? `${c.libelle} (FCFA)`
            : c.libelle;
      expect(label).toBe(attendu);
      expect(labelComplet).toBe(c.libelle);
    },
  );

  it.each([
    ['FCFA', 'Impact paie (FCFA)'],
    ['CDF', 'Impact paie (CDF)'],
  ])('la devise %s suit les montants calculés', (devise, attendu) => {
    const impact = module('module3').champs.find((c) => c.cle === 'montant_total')!;
    expect(deriverLibelle(impact, devise).label).toBe(attendu);
  });
});

describe('réécritures des libellés', () => {
  it.each([
    ["Numéro d'ordre", 'N° ordre'],
    ['Numéro de la facture', 'N° facture'],
    ['Numero du dossier', 'N° dossier'],
    ['Numéro de série', 'N° série'],
    ['Numéro client', 'N° client'],
    ["Date d'expiration du permis", 'Fin permis'],
    ["Date d'expiration de l'assurance", 'Fin assurance'],
    ['Date de mise en service', 'Date service'],
    ['Date prévue de livraison', 'Date livraison'],
    ['Montant total', 'Total'],
    ['Montant restant à payer', 'Reste à payer'],
    ['Montant du loyer', 'Loyer'],
    ['Montant des frais', 'Frais'],
    ['Quantité totale livrée', 'Qté livrée'],
    ['Nombre total de places', 'Nb places'],
    ['Référence du lot', 'Réf. lot'],
    ["Référence d'achat", 'Réf. achat'],
    ['Charges déductibles admises', 'Charges déductibles'],
    ['Durée réelle du trajet', 'Durée trajet'],
    ['Prime calculée', 'Prime'],
    ['Poste actuellement occupé', 'Poste occupé'],
    ['Salariés concernés', 'Salariés'],
    ['Salarié concerné', 'Salarié concerné'],
    ['Titre officiel', 'Titre'],
    ['Écarts constatés', 'Écarts'],
    ['Montants enregistrés', 'Montants'],
    ['Loyer (mensuel)', 'Loyer'],
    ['Adresse, ville et quartier du domicile', 'Adresse'],
    ['Nom prénom du représentant légal suppléant', 'Nom prénom'],
  ])('« %s » → « %s »', (libelle, attendu) => {
    expect(deriverLibelle(champ({ cle: 'x', libelle })).label).toBe(attendu);
  });

  it('ajoute la devise aux montants et retire celle du libellé', () => {
    expect(
      deriverLibelle(champ({ cle: 'loyer', libelle: 'Loyer (XAF)', type: 'montant' })).label,
    ).toBe('Loyer (FCFA)');
    expect(
      deriverLibelle(champ({ cle: 'moyenne_pct', libelle: 'Moyenne FCFA', type: 'calcule' })).label,
    ).toBe('Moyenne FCFA');
  });
});

describe('textes d’aide', () => {
  it.each([
    [
      { cle: 'salaire', libelle: 'Salaire mensuel', type: 'montant' },
      'Ex. 25 000',
      'Chiffres uniquement (espaces auto)',
    ],
    [{ cle: 'jours', libelle: 'Jours', type: 'entier' }, 'Ex. 1', 'Renseigner : jours'],
    [{ cle: 'note', libelle: 'Note', type: 'decimal' }, 'Ex. 10,5', 'Renseigner : note'],
    [
      { cle: 'telephone', libelle: 'Téléphone' },
      `Ex. ${EXEMPLE_TELEPHONE}`,
      'Renseigner : téléphone',
    ],
    [
      { cle: 'obs', libelle: 'Notes', type: 'textarea' },
      'Précisions ou notes (facultatif)',
      'Notes facultatives',
    ],
    [
      { cle: 'total', libelle: 'Total', type: 'calcule' },
      'Saisir total',
      'Calcul automatique en temps réel',
    ],
    [{ cle: 'etat', libelle: 'État', type: 'statut' }, 'Saisir état', 'Choisir une option'],
    [{ cle: 'poids', libelle: 'Poids (en kg)' }, 'Saisir poids', 'En kg'],
    [
      { cle: 'matricule_rh', libelle: 'Matricule RH' },
      'Saisir matricule RH',
      'Renseigner : matricule RH',
    ],
    [
      { cle: 'cnss', libelle: 'N° CNSS / Sécu' },
      'Saisir n° CNSS / sécu',
      'Renseigner : n° CNSS / sécu',
    ],
    [
      { cle: 'prix', libelle: 'Prix (FCFA)', type: 'montant' },
      'Ex. 25 000',
      'Chiffres uniquement (espaces auto)',
    ],
  ] as const)('%j', (partiel, placeholder, hint) => {
    const derive = deriverLibelle(champ(partiel as Partial<DefinitionChamp> & { cle: string }));
    expect(derive.placeholder).toBe(placeholder);
    expect(derive.hint).toBe(hint);
    expect(derive.tooltip).toBe(`${partiel.libelle} — ${hint}`);
  });
});

describe('largeur estimée', () => {
  it.each([
    ['', 0],
    ['MW@#%', 4.6],
    ['AÉI', 2.04],
    ['mw', 1.56],
    ["il1!.,;:'’|() ", 4.48],
    ['frtj-/', 2.52],
    ['aé9', 1.68],
    ['Nb jours *', 4.96],
  ])('« %s » = %s em', (texte, largeur) => {
    expect(estimerLargeur(texte)).toBe(largeur);
  });
});

describe('profils de largeur', () => {
  it.each([
    [{ cle: 'observations', type: 'texte' }, 'pleine_largeur'],
    [{ cle: 'x', type: 'textarea' }, 'pleine_largeur'],
    [{ cle: 'quantite', type: 'entier' }, 'compact'],
    [{ cle: 'nb_enfants', type: 'texte' }, 'compact'],
    [{ cle: 'x', libelle: "Âge d'entrée", type: 'texte' }, 'compact'],
    [{ cle: 'note_eval', type: 'decimal' }, 'compact'],
    [{ cle: 'montant_annee', type: 'entier' }, 'genereux'],
    [{ cle: 'montant_mvt', type: 'montant' }, 'modere'],
    [{ cle: 'matricule', type: 'texte' }, 'modere'],
    [{ cle: 'matricule_rh', type: 'reference' }, 'modere'],
    [
      { cle: 'choix', type: 'select', options: ['Une option vraiment très très longue'] },
      'genereux',
    ],
    [{ cle: 'service_choix', type: 'select', options: ['A'] }, 'genereux'],
    [{ cle: 'choix', type: 'select', options: ['A'] }, 'modere'],
    [{ cle: 'nom_complet', type: 'texte' }, 'etendu'],
    [{ cle: 'x', libelle: 'Nom complet du père', type: 'texte' }, 'etendu'],
    [{ cle: 'adresse_postale', type: 'texte' }, 'genereux'],
    [{ cle: 'telephone', type: 'texte' }, 'modere'],
    [{ cle: 'x', libelle: 'Téléphone fixe', type: 'texte' }, 'modere'],
    [{ cle: 'x', type: 'texte', court: true }, 'modere'],
    [{ cle: 'x', type: 'texte' }, 'genereux'],
  ] as const)('%j → %s', (partiel, profil) => {
    expect(profilLargeur(champ(partiel as Partial<DefinitionChamp> & { cle: string })).profil).toBe(
      profil,
    );
  });
});

describe('colonnes du formulaire sur téléphone', () => {
  it('module1 : téléphone et n° CNSS vont par deux sur tablette, chacun sa ligne sur téléphone', () => {
    const colonnes = colonnesTelephone(module('module1').champs);
    const de = (colonne: string) =>
      Object.keys(colonnes).filter((cle) => colonnes[cle] === colonne);
    expect(de('half')).toEqual([]);
    expect(de('half-tablette')).toEqual(['telephone', 'numero_cnss']);
    expect(colonnes.date_naissance).toBe('full');
    expect(Object.keys(colonnes)).toHaveLength(module('module1').champs.length);
  });

  it('un champ compatible resté seul à la fin prend la ligne ; une date toujours', () => {
    const c = [
      champ({ cle: 'a', type: 'entier' }),
      champ({ cle: 'b', type: 'entier' }),
      champ({ cle: 'd', type: 'date' }),
      champ({ cle: 'c', type: 'entier' }),
    ];
    expect(colonnesTelephone(c)).toEqual({ a: 'half', b: 'half', d: 'full', c: 'full' });
  });

  // Le choix vide « Sélectionner... » d'une liste ne tient pas dans une demi-ligne à 360 px.
  it.each([
    ['une liste aux choix courts', champ({ cle: 'a', type: 'select', options: ['CDI', 'CDD'] })],
    ['une liste au choix long', champ({ cle: 'a', type: 'select', options: ['Cadre supérieur'] })],
    ['un numéro à lire entier', champ({ cle: 'numero_cnss', type: 'texte', court: true })],
    ['un téléphone', champ({ cle: 'telephone', type: 'texte', court: true })],
  ])('une paire avec %s prend deux lignes sur téléphone', (_, premier) => {
    const c = [premier, champ({ cle: 'b', type: 'entier' })];
    expect(colonnesTelephone(c)).toEqual({ [premier.cle]: 'half-tablette', b: 'half-tablette' });
  });
});
