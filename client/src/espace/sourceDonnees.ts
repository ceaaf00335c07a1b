/**
 * Chemin des données de l'espace de travail : lecture, écriture et suppression. L'espace ignore
 * qui les sert (base locale aujourd'hui, appareil maître à distance plus tard).
 */
import type { Fiche } from '../noyau/fiches';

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
  /** Fiches du mode courant (entraînement ou réel), la plus récemment modifiée d'abord. */
  lire(table: string): Promise<Fiche[]>;
  enregistrer(
    table: string,
    donnees: Record<string, unknown>,
    versionBase?: number,
  ): Promise<ResultatEcriture>;
  supprimer(table: string, ids: readonly string[]): Promise<ResultatSuppression>;
}
