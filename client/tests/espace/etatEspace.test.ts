import { describe, expect, it } from 'vitest';
import {
  etatInitial,
  reduireEspace,
  retourPrisParEspace,
  type ActionEspace,
  type EtatEspace,
} from '../../src/espace/etatEspace';
import { vueParDefaut } from '../../src/espace/memoireVues';
import { ficheReelle, moduleParId } from './fichesDeTest';

const module1 = moduleParId('module1');
const aline = ficheReelle('module1', { nom_complet: 'Aline', matricule_rh: 'A1' });
const bruno = ficheReelle('module1', { nom_complet: 'Bruno', matricule_rh: 'B2' });
const suppression = { ids: [aline.id], libelle: 'Aline' };

const etat = (partiel: Partial<EtatEspace> = {}): EtatEspace => ({
  ...etatInitial(vueParDefaut(module1)),
  ...partiel,
});
const formulaire = (partiel: Partial<EtatEspace> = {}) =>
  etat({ sousVue: 'formulaire', valeurs: { nom_complet: 'Aline' }, ...partiel });

describe("transitions de l'espace module", () => {
  // [cas, état de départ, action, champs attendus ensuite]
  const cas: [string, EtatEspace, ActionEspace, Partial<EtatEspace>][] = [
    [
      'la lecture aboutie remplace la liste et rafraîchit la fiche affichée',
      etat({ courante: { ...aline, nom_complet: 'ancien' }, chargement: true }),
      { type: 'lu', fiches: [aline, bruno], tablesReferencees: {} },
      { fiches: [aline, bruno], courante: aline, chargement: false, charge: true },
    ],
    [
      'une fiche affichée disparue de la lecture reste affichée telle quelle',
      etat({ courante: bruno }),
      { type: 'lu', fiches: [aline], tablesReferencees: {} },
      { courante: bruno },
    ],
    [
      "l'échec de lecture s'affiche et termine le chargement",
      etat(),
      { type: 'lectureImpossible', message: 'Lecture des données impossible : x' },
      { message: 'Lecture des données impossible : x', chargement: false, charge: true },
    ],
    [
      "l'échec de la lecture complète après les premières fiches laisse une liste marquée incomplète",
      etat({ fiches: [aline], partiel: true, charge: true, chargement: true }),
      { type: 'lectureImpossible', message: 'Lecture des données impossible : x' },
      { fiches: [aline], partiel: false, lectureInterrompue: true, chargement: false },
    ],
    [
      'un nouvel échec ne rend pas entière une liste restée incomplète',
      etat({ fiches: [aline], lectureInterrompue: true, charge: true, chargement: true }),
      { type: 'lectureImpossible', message: 'Lecture des données impossible : x' },
      { fiches: [aline], lectureInterrompue: true },
    ],
    [
      'une lecture aboutie rend la liste entière',
      etat({ fiches: [aline], lectureInterrompue: true, charge: true }),
      { type: 'lu', fiches: [aline, bruno], tablesReferencees: {} },
      { fiches: [aline, bruno], lectureInterrompue: false },
    ],
    [
      'ouvrir le formulaire ferme les superpositions, calcule et renouvelle les champs',
      etat({
        actionsLigne: aline,
        suppression,
        modaleSaisie: true,
        erreurs: { a: 'x' },
        message: 'Enregistrement créé avec succès.',
      }),
      {
        type: 'ouvrirFormulaire',
        valeurs: { montant_attendu: 1000, montant_verse: 400 },
        editionId: aline.id,
        versionBase: 3,
      },
      {
        sousVue: 'formulaire',
        valeurs: { montant_attendu: 1000, montant_verse: 400, reste_a_payer: 600 },
        erreurs: {},
        message: '',
        modifie: false,
        editionId: aline.id,
        versionBase: 3,
        actionsLigne: null,
        suppression: null,
        modaleSaisie: false,
        instanceFormulaire: 1,
      },
    ],
    [
      'saisir recalcule, marque modifié et efface seulement l’erreur du champ',
      formulaire({
        valeurs: { montant_attendu: 1000, montant_verse: 0 },
        erreurs: { montant_verse: 'x', nom_complet: 'y' },
      }),
      { type: 'champ', cle: 'montant_verse', valeur: 250 },
      {
        valeurs: { montant_attendu: 1000, montant_verse: 250, reste_a_payer: 750 },
        erreurs: { nom_complet: 'y' },
        modifie: true,
      },
    ],
    [
      'quitter un formulaire modifié demande confirmation',
      formulaire({ modifie: true }),
      { type: 'quitter' },
      { sousVue: 'formulaire', modaleSaisie: true },
    ],
    [
      'quitter un formulaire intact revient à la liste',
      formulaire({ editionId: aline.id }),
      { type: 'quitter' },
      { sousVue: 'liste', editionId: null },
    ],
    [
      'abandonner la saisie revient à la liste sans modification en cours',
      formulaire({ modifie: true, modaleSaisie: true }),
      { type: 'quitterSansControle' },
      { sousVue: 'liste', modifie: false, modaleSaisie: false },
    ],
    [
      'une saisie invalide garde le formulaire et montre les erreurs',
      formulaire({ modaleSaisie: true }),
      { type: 'saisieInvalide', erreurs: { nom_complet: 'Obligatoire' } },
      { sousVue: 'formulaire', erreurs: { nom_complet: 'Obligatoire' }, modaleSaisie: false },
    ],
    [
      'une écriture refusée pour version dépassée referme le formulaire',
      formulaire({ modifie: true, editionId: aline.id }),
      { type: 'ecritureRefusee', message: 'Conflit', conflit: true },
      { sousVue: 'liste', message: 'Conflit', modifie: false, editionId: null },
    ],
    [
      'une écriture refusée sans conflit garde la saisie',
      formulaire({ modifie: true, modaleSaisie: true }),
      { type: 'ecritureRefusee', message: 'Refus', conflit: false },
      { sousVue: 'formulaire', modifie: true, modaleSaisie: false, message: 'Refus' },
    ],
    [
      'une écriture impossible garde la saisie',
      formulaire({ modifie: true }),
      { type: 'ecritureImpossible', message: 'Enregistrement impossible : x' },
      { sousVue: 'formulaire', modifie: true, message: 'Enregistrement impossible : x' },
    ],
    [
      "l'enregistrement réussi retient la fiche écrite",
      formulaire({ modifie: true, editionId: aline.id }),
      { type: 'enregistre', message: 'Modifications enregistrées.', fiche: bruno },
      { modifie: false, editionId: null, courante: bruno, message: 'Modifications enregistrées.' },
    ],
    [
      'demander une suppression ferme les actions de ligne',
      etat({ actionsLigne: aline }),
      { type: 'demanderSuppression', suppression },
      { actionsLigne: null, suppression },
    ],
    [
      'supprimer la fiche affichée revient à la liste et la retire de la sélection',
      etat({ sousVue: 'fiche', courante: aline, suppression, selection: new Set([aline.id, 'z']) }),
      { type: 'supprime', ids: [aline.id], message: '1 élément(s) supprimé(s) définitivement.' },
      {
        sousVue: 'liste',
        courante: null,
        suppression: null,
        selection: new Set(['z']),
        message: '1 élément(s) supprimé(s) définitivement.',
      },
    ],
    [
      'supprimer une autre fiche laisse la fiche affichée',
      etat({ sousVue: 'fiche', courante: bruno }),
      { type: 'supprime', ids: [aline.id], message: 'ok' },
      { sousVue: 'fiche', courante: bruno },
    ],
    [
      'ouvrir une fiche ferme les actions de ligne',
      etat({ actionsLigne: aline }),
      { type: 'ouvrirFiche', fiche: aline },
      { sousVue: 'fiche', courante: aline, actionsLigne: null },
    ],
  ];
  it.each(cas)('%s', (_cas, avant, action, attendu) => {
    expect(reduireEspace(module1, avant, action)).toMatchObject(attendu);
  });
});

describe('Retour du cadre dans l’espace module', () => {
  // [cas, état de départ, pris par l'espace, champs attendus ensuite]
  const cas: [string, EtatEspace, boolean, Partial<EtatEspace>][] = [
    [
      "la modale de saisie d'abord",
      formulaire({ modaleSaisie: true, modifie: true }),
      true,
      { modaleSaisie: false, sousVue: 'formulaire' },
    ],
    [
      'puis la suppression',
      etat({ suppression, actionsLigne: aline }),
      true,
      { suppression: null, actionsLigne: aline },
    ],
    [
      'puis la création rapide',
      formulaire({ creationRapide: 'salarie' }),
      true,
      { creationRapide: null, sousVue: 'formulaire' },
    ],
    ['puis les actions de ligne', etat({ actionsLigne: aline }), true, { actionsLigne: null }],
    [
      'un formulaire modifié demande confirmation',
      formulaire({ modifie: true }),
      true,
      { modaleSaisie: true, sousVue: 'formulaire' },
    ],
    [
      'une fiche revient à la liste',
      etat({ sousVue: 'fiche', courante: aline }),
      true,
      { sousVue: 'liste' },
    ],
    ['sur la liste, le cadre navigue', etat(), false, { sousVue: 'liste' }],
  ];
  it.each(cas)('%s', (_cas, avant, pris, attendu) => {
    expect(retourPrisParEspace(avant)).toBe(pris);
    const apres = reduireEspace(module1, avant, { type: 'retour' });
    expect(apres).toMatchObject(attendu);
    if (!pris) expect(apres).toBe(avant);
  });
});
