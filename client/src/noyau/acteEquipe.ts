/** Changement de l'équipe écrit d'un bloc avec l'entrée du journal qui le relate. */
import type { EntreeAInscrire } from './journal';
import type { Compte } from './compte';
import type { Invitation } from './invitationStockee';

export interface ActeEquipe {
  /** Compte ajouté ou remplacé (même `id`). */
  compte?: Compte;
  /** Nouvelle liste tirée de celle qui est stockée, relue au moment d'écrire. */
  invitations?: (stockees: readonly Invitation[]) => Invitation[];
  journal: EntreeAInscrire;
}
