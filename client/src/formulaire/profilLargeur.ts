/** Profil de largeur d'un champ, déduit de sa clé, de son libellé et de son type. */
import type { DefinitionChamp } from '../noyau/definitions';
import { contientUnDe, contientUnMotDe } from './mots';

export type Profil = 'pleine_largeur' | 'etendu' | 'genereux' | 'modere' | 'compact';

export interface ProfilLargeur {
  profil: Profil;
  poidsBase: number;
}

export const POIDS_PROFIL: Record<Profil, number> = {
  pleine_largeur: 100,
  etendu: 40,
  genereux: 30,
  modere: 20,
  compact: 10,
};

const TEXTES_LONGS = [
  'observation',
  'observations',
  'commentaire',
  'commentaires',
  'remarque',
  'remarques',
  'note_long',
  'notelong',
  'notes_long',
  'noteslong',
  'description_long',
  'descriptionlong',
  'protocole',
  'programme_detail',
  'programmedetail',
  'consignes',
  'bibliographie',
];

const CLES_COMPACTES = new Set([
  'age',
  'coefficient',
  'coef',
  'credit',
  'credits',
  'credit_ects',
  'credits_ects',
  'credit_valides',
  'credits_valides',
  'seuil',
  'seuil_alerte',
  'seuil_mini',
  'quantite',
  'quantite_stock',
  'qte',
  'effectif',
  'effectif_presents',
  'nouveaux_visiteurs',
  'taille_foyer',
  'duree',
  'duree_jours',
  'duree_minutes',
  'heures',
  'heures_prevues',
  'temps_compose',
  'note',
  'note_obtenue',
  'note_visee',
  'taux',
  'pourcent',
  'pourcentage',
  'rang',
  'etage',
  'places',
  'chambres',
  'pax',
  'score',
  'code_postal',
  'cp',
]);

const COMPTAGE = /^(nb|nombre)_[a-z0-9_]+$/;

const GRANDEURS_NON_COMPACTES = [
  'kilometr',
  'compteur',
  'annee',
  'surface',
  'superficie',
  'montant',
  'prix',
  'cout',
  'valeur',
  'budget',
  'solde',
  'reste',
  'verse',
  'attendu',
  'salaire',
  'loyer',
  'taxe',
];

const PREFIXE_CODE = /^(code|ref|reference|numero|num|matricule)(_|$)/;

/** Champ qui porte une valeur clé (code, référence, numéro, matricule) : elle se lit toujours entière. */
export const estCleIdentifiante = (cle: string): boolean => PREFIXE_CODE.test(cle.trim());

/** Champ de téléphone (saisie « tel », clavier numérique). */
export const estTelephone = (cle: string): boolean =>
  contientUnDe(cle, ['telephone', 'tel', 'whatsapp']);

/** Valeurs qui distinguent une personne ou une fiche : jamais coupées dans la saisie. */
export const valeurLueEntiere = (cle: string): boolean =>
  estCleIdentifiante(cle) || estTelephone(cle) || cle === 'nom_complet';

const NOMS_ETENDUS = [
  'nom_complet',
  'nom_prenom',
  'client_nom',
  'patient_nom',
  'conducteur_nom',
  'nom_patient',
  'nom_client',
  'nom_fidele',
  'nom_organisme',
  'nom_structure',
  'signataire_nom',
  'chauffeur',
  'beneficiaire',
  'employe',
  'salarie',
  'fidele',
  'responsable',
  'prescripteur',
  'enseignant',
  'designation',
  'intitule',
  'libelle',
  'motif',
  'sujet',
  'theme',
  'objet',
  'formation',
  'matiere',
  'medicament',
  'article',
  'prestation',
  'evenement',
  'email',
  'courriel',
];

const LIEUX = [
  'adresse',
  'rue',
  'avenue',
  'boulevard',
  'voie',
  'lieu',
  'emplacement',
  'etablissement',
  'universite',
  'centre',
  'organisme',
  'prestataire',
  'fournisseur',
  'grossiste',
  'bailleur',
  'compagnie',
  'hotel',
  'destination',
  'consulat',
  'departement',
  'ministere',
  'classe_therapeutique',
  'categorie',
  'rubrique',
  'poste',
  'volet',
  'bloc',
  'service',
  'guichet',
  'chapitre',
  'procedure',
  'itineraire',
  'trajet',
  'bien',
  'logement',
  'immeuble',
  'fonction',
  'signataire_fonction',
  'mutuelle',
  'entite',
];

const VALEURS_COURTES = [
  'ville',
  'commune',
  'localite',
  'quartier',
  'cellule',
  'pays',
  'zone',
  'telephone',
  'tel',
  'whatsapp',
  'date',
  'statut',
  'etat',
  'mode_',
  'sens',
  'type_',
  'session',
  'serie',
  'niveau',
  'salle',
  'amphi',
  'rayon',
  'creneau',
  'plaque',
  'immatriculation',
  'lot',
  'code',
  'ref',
  'reference',
  'numero',
  'num',
  'matricule',
  'civilite',
  'sexe',
  'genre',
  'pin',
  'identifiant',
  'kilometr',
  'surface',
  'superficie',
];

const MOTS_LIBELLE_COURT = ['ville', 'commune', 'localite', 'telephone'];

/** « é » vaut « e » pour localité et téléphone. */
const sansEAigu = (texte: string): string => texte.replace(/[éÉ]/g, 'e');

function choisirProfil(champ: DefinitionChamp): Profil {
  const k = champ.cle.trim().toLowerCase();
  const l = (champ.libelle ?? '').trim();
  const t = (champ.type ?? 'texte').toLowerCase();
  if (t === 'textarea' || contientUnDe(k, TEXTES_LONGS)) return 'pleine_largeur';
  if (CLES_COMPACTES.has(k) || COMPTAGE.test(k) || contientUnMotDe(l, ['age', 'âge'])) {
    return 'compact';
  }
  if ((t === 'entier' || t === 'decimal') && !contientUnDe(k, GRANDEURS_NON_COMPACTES)) {
    return 'compact';
  }
  if (t === 'date' || t === 'montant' || t === 'calcule' || t === 'statut') return 'modere';
  if (PREFIXE_CODE.test(k) || t === 'reference') return 'modere';
  if (t === 'select') {
    const plusLongue = Math.max(0, ...(champ.options ?? []).map((o) => o.length));
    return plusLongue > 24 || contientUnDe(k, LIEUX) ? 'genereux' : 'modere';
  }
  if (contientUnDe(k, NOMS_ETENDUS) || contientUnMotDe(l, ['nom complet'])) return 'etendu';
  if (contientUnDe(k, LIEUX) || contientUnMotDe(l, ['adresse'])) return 'genereux';
  if (contientUnDe(k, VALEURS_COURTES) || contientUnMotDe(sansEAigu(l), MOTS_LIBELLE_COURT))
    return 'modere';
  if (champ.court) return 'modere';
  return 'genereux';
}

export function profilLargeur(champ: DefinitionChamp): ProfilLargeur {
  const profil = choisirProfil(champ);
  return { profil, poidsBase: POIDS_PROFIL[profil] };
}
