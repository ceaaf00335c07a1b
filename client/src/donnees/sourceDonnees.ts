/**
 * Tout ce que les écrans lisent et écrivent, derrière une seule interface choisie au démarrage :
 * base locale sur le poste principal, appareil maître par le réseau local sur un appareil
 * secondaire. Tout est asynchrone et rien n'y dépend d'IndexedDB.
 */
import type { Compte } from '../acces/compte';
import type { Invitation } from '../acces/invitation';
import type { Fiche } from '../noyau/fiche';
import type { EntreeJournal, ResultatVerification } from '../noyau/journal';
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

export interface SourceDonnees {
  /** Fiches du mode demandé (entraînement ou réel), la plus récemment modifiée d'abord. */
  lireFiches(table: string, formation: boolean): Promise<Fiche[]>;
  /** `versionBase` : version sur laquelle la modification a été saisie (absente à la création). */
  enregistrerFiche(
    table: string,
    valeurs: Record<string, unknown>,
    auteur: Auteur,
    versionBase?: number,
  ): Promise<ResultatEcriture>;
  supprimerFiches(
    table: string,
    ids: readonly string[],
    auteur: Auteur,
  ): Promise<ResultatSuppression>;
  /** Fiches réelles (exemples compris, entraînement exclu) par identifiant de module. */
  compterFiches(): Promise<Record<string, number>>;
  /** Ajoute les exemples des cinq modules qui manquent encore. */
  chargerExemples(auteur: string): Promise<void>;
  lireTombstones(): Promise<Tombstone[]>;
  /** Toutes les fiches d'une table, entraînement compris : fusion d'un paquet de synchronisation. */
  lireToutesFiches(table: string): Promise<Fiche[]>;
  /**
   * Résultat d'une fusion : fiches écrites telles quelles (version et dates comprises) et fiches
   * retirées, sans journal ; l'appelant journalise l'acte qui les a décidées.
   */
  ecrireFusion(
    table: string,
    fiches: readonly Fiche[],
    idsRetires: readonly string[],
  ): Promise<void>;
  remplacerTombstones(liste: readonly Tombstone[]): Promise<void>;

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
  /** Acte administratif (équipe, partage, synchronisation) inscrit au journal. */
  journaliser(utilisateur: string, action: string, cible: string, details: string): Promise<void>;

  /** Les entrées les plus récentes d'abord. */
  lireJournal(nombre: number): Promise<EntreeJournal[]>;
  verifierJournal(): Promise<ResultatVerification>;
}
