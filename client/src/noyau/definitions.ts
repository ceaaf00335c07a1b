/** Forme des modules RH décrits comme des données : aucun module n'a de code propre. */
import type { RegleEcheance } from './regleEcheance';

export type TypeChamp =
  | 'texte'
  | 'textarea'
  | 'select'
  | 'statut'
  | 'date'
  | 'entier'
  | 'decimal'
  | 'montant'
  | 'calcule'
  | 'reference';

/** Valeurs métier d'une fiche, indexées par la clé de leur champ. */
export type ValeursFiche = Record<string, unknown>;

export interface DefinitionChamp {
  cle: string;
  libelle: string;
  type: TypeChamp;
  obligatoire?: boolean;
  court?: boolean;
  options?: readonly string[];
  auto?: () => string;
  reference?: string;
  calcule?: (valeurs: ValeursFiche) => number;
}

export interface DefinitionIndicateur {
  libelle: string;
  estMontant?: boolean;
  formule: (fiches: readonly ValeursFiche[]) => number;
}

export interface DefinitionDocument {
  id: string;
  nom: string;
  format: string;
  signable: boolean;
}

/** Fiches de salariés : d'où partent les jours de congé acquis. */
export interface RegleCongesAcquis {
  /** Date d'embauche, premier jour du premier mois travaillé. */
  champEmbauche: string;
}

/** Fiches d'absence : lesquelles décomptent des jours de congé, et combien. */
export interface RegleCongesPris {
  champType: string;
  /** Motifs qui entament le solde (le congé annuel, pas la maladie). */
  typesDecomptes: readonly string[];
  champStatut: string;
  /** Décisions qui valent congé accordé. */
  statutsDecomptes: readonly string[];
  /** Demandes encore ouvertes : le formulaire avertit si elles creusent le solde. */
  statutsEnAttente: readonly string[];
  champJours: string;
}

export interface DefinitionModule {
  id: string;
  nom: string;
  nomCourt: string;
  icone: string;
  table: string;
  objetCentral: string;
  champs: readonly DefinitionChamp[];
  colonnes: readonly string[];
  /** Champ qui identifie une fiche aux yeux du bureau : deux fiches n'en partagent jamais la valeur. */
  champCle: string;
  /** Champ qui rattache la fiche à un salarié (son matricule) ; absent pour les dossiers eux-mêmes. */
  champLien?: string;
  /** Nom masculin de la valeur du champ clé dans les messages (« Le matricule … », « ce matricule »). */
  nomCleUnique: string;
  /** Fiche liée comptée avant la suppression de son salarié : « 1 contrat », « 2 contrats ». */
  fichesLiees?: { un: string; plusieurs: string };
  /** Ce qu'affiche une fiche liée dont la fiche visée n'existe plus. */
  mentionFicheDisparue?: string;
  /** Champ qui dit le mois d'une fiche (« Novembre 2026 ») : documents d'un mois ou d'une année. */
  champPeriode?: string;
  /** Échéances que le tableau de bord signale dans ce module ; absent : aucune. */
  echeances?: readonly RegleEcheance[];
  congesAcquis?: RegleCongesAcquis;
  congesPris?: RegleCongesPris;
  triDefaut: { colonne: string; sens: 'asc' | 'desc' };
  indicateurs: readonly DefinitionIndicateur[];
  documents: readonly DefinitionDocument[];
  exemples: readonly Readonly<Record<string, string | number>>[];
}
