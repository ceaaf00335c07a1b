/** Changement de l'équipe écrit d'un bloc avec l'entrée du journal qui le relate. */
import type { EntreeAInscrire } from '../noyau/journal';
import type { Compte } from './compte';
import type { Invitation } from './invitation';

export interface ActeEquipe {
  /** Compte ajouté ou remplacé (même `id`). */
  compte?: Compte;
  /** Nouvelle liste tirée de celle qui est stockée, relue au moment d'écrire. */
  invitations?: (stockees: readonly Invitation[]) => Invitation[];
  journal: EntreeAInscrire;
}
