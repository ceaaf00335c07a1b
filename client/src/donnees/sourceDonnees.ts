/**
 * Tout ce que les écrans lisent et écrivent, derrière une seule interface choisie au démarrage :
 * base locale sur le poste principal, appareil maître par le réseau local sur un appareil
 * secondaire. Tout est asynchrone et rien n'y dépend d'IndexedDB.
 */
import type { ActeEquipe } from '../noyau/acteEquipe';
import type { Compte } from '../noyau/compte';
import type { Invitation } from '../noyau/invitationStockee';
import type { ResultatFormation } from '../noyau/resultatFormation';
import type { Fiche } from '../noyau/fiche';
import type { EntreeJournal } from '../noyau/journal';
import type { OptionsVerification, ResultatVerification } from '../noyau/verificationJournal';
import type { ResultatRestauration } from '../noyau/restauration';
import type { Structure } from '../noyau/structure';
import type { Tombstone } from '../noyau/tombstones';

/** Qui écrit, et dans quel mode : les écritures d'entraînement restent à part. */
export interface Auteur {
  identifiant: string;
  formation: boolean;
}

export interface ResultatEcriture {
  ok: boolean;
  message?: string;
  fiche?: Fiche;
  /** La version envoyée n'était plus la dernière : le formulaire se referme sans enregistrer. */
  conflit?: boolean;
}

export interface ResultatSuppression {
  ok: boolean;
  message?: string;
  /** Fiches réellement supprimées (un id déjà disparu ne compte pas). */
  nombre: number;
}

/** Ce qu'une fusion écrit : fiches telles quelles (version et dates comprises), ids retirés. */
export interface EcrituresFusion<R> {
  fiches: readonly Fiche[];
  idsRetires: readonly string[];
  /** Nouvelle liste des tombstones ; absente, la liste reste telle quelle. */
  tombstones?: readonly Tombstone[];
  resultat: R;
}

export type DecisionFusion<R> = (
  lues: Readonly<Record<string, Fiche>>,
  tombstones: readonly Tombstone[],
) => EcrituresFusion<R>;

export interface SourceDonnees {
  /** Fiches du mode demandé (entraînement ou réel), la plus récemment modifiée d'abord. */
  lireFiches(table: string, formation: boolean): Promise<Fiche[]>;
  /**
   * Au plus `nombre` fiches du mode (parfois moins), lues sans attendre la table entière pour
   * peindre l'écran : sur la base locale, les premières lignes retenues de la dernière liste
   * complète qui existent encore ; sinon un début exact de la liste de `lireFiches`, où une
   * fiche sans date de modification n'apparaît pas.
   */
  lirePremieresFiches(table: string, formation: boolean, nombre: number): Promise<Fiche[]>;
  /** `versionBase` : version sur laquelle la modification a été saisie (absente à la création). */
  enregistrerFiche(
    table: string,
    valeurs: Record<string, unknown>,
    auteur: Auteur,
    versionBase?: number,
  ): Promise<ResultatEcriture>;
  /**
   * Écrivains en masse (import CSV, modifications tirées des appareils secondaires) : un
   * résultat par donnée, dans l'ordre. Sur la base locale, le lot est écrit tout ou rien.
   * `versionsBase` : la version de base de chaque donnée, comme pour `enregistrerFiche`.
   */
  enregistrerLot(
    table: string,
    lot: readonly Record<string, unknown>[],
    auteur: Auteur,
    versionsBase?: readonly (number | undefined)[],
  ): Promise<ResultatEcriture[]>;
  supprimerFiches(
    table: string,
    ids: readonly string[],
    auteur: Auteur,
  ): Promise<ResultatSuppression>;
  /** Fiches réelles (exemples compris, entraînement exclu) par identifiant de module. */
  compterFiches(): Promise<Record<string, number>>;
  /** Ajoute les exemples des cinq modules qui manquent encore ; rend le nombre créé. */
  chargerExemples(auteur: string): Promise<number>;
  /** Retire les exemples encore intacts ; rend le nombre retiré. */
  effacerExemples(auteur: string): Promise<number>;
  /** Toutes les fiches des cinq tables, exemples et entraînement compris, par nom de table. */
  lireToutesLesTables(): Promise<Record<string, Fiche[]>>;
  /** Remplace les tables présentes dans le contenu d'une sauvegarde, journalisé : tout ou rien. */
  restaurerSauvegarde(
    contenu: Record<string, unknown>,
    utilisateur: string,
  ): Promise<ResultatRestauration>;
  lireTombstones(): Promise<Tombstone[]>;
  /**
   * Fusion d'éléments venus d'un autre appareil : les fiches `ids` de la table (celles qui
   * existent) et les tombstones sont relus dans la transaction qui écrit, et `decider`, sans
   * attente, tranche sur ce qu'ils sont à cet instant ; une écriture arrivée entre-temps (tirage
   * Wi-Fi) est ainsi vue et jamais écrasée. Sans journal : l'appelant journalise l'acte.
   */
  ecrireFusion<R>(table: string, ids: readonly string[], decider: DecisionFusion<R>): Promise<R>;

  /** Résultats d'évaluation de tous les apprenants de ce poste. */
  lireResultatsFormation(): Promise<ResultatFormation[]>;
  /**
   * Une seule fois par poste, tout ou rien : les résultats rangés sous un nom complet passent
   * au seul compte connu qui porte ce nom.
   */
  rattacherResultatsFormation(comptes: readonly Compte[]): Promise<void>;
  /** Remplace le résultat de même identifiant (un par apprenant et par module). */
  enregistrerResultatFormation(resultat: ResultatFormation): Promise<void>;

  /** Comptes dans l'ordre de leur identifiant interne. */
  lireComptes(): Promise<Compte[]>;
  /** Premier compte, structure saisie et entrée du journal : tout ou rien. */
  initialiserProprietaire(compte: Compte, structure: Structure): Promise<void>;
  lireStructure(): Promise<Structure>;
  /** Ajoute ou remplace (même `id`) un compte. */
  enregistrerCompte(compte: Compte): Promise<void>;
  /** Invitations de l'équipe, la plus récente d'abord. */
  lireInvitations(): Promise<Invitation[]>;
  ecrireInvitations(liste: readonly Invitation[]): Promise<void>;
  /**
   * Compte, invitations et entrée du journal d'un acte de l'équipe : tout ou rien, pour qu'un
   * échec ne laisse ni compte sans trace au journal ni refus de doublon au nouvel essai.
   */
  enregistrerActeEquipe(acte: ActeEquipe): Promise<void>;
  /** Acte administratif (équipe, partage, synchronisation) inscrit au journal. */
  journaliser(utilisateur: string, action: string, cible: string, details: string): Promise<void>;
  /** Structure écrite entière avec son entrée « MAJ_PARAMETRES » : tout ou rien. */
  enregistrerStructure(structure: Structure, utilisateur: string): Promise<void>;

  /** Les entrées les plus récentes d'abord. */
  lireJournal(nombre: number): Promise<EntreeJournal[]>;
  /** Toute la chaîne par défaut ; `complete: false` ne relit que les entrées récentes. */
  verifierJournal(options?: OptionsVerification): Promise<ResultatVerification>;
}
