/**
 * Échéance qu'un module fait surveiller au tableau de bord, décrite comme une donnée du
 * catalogue : quel champ date, quelle fenêtre autour du jour, quels statuts comptent.
 */

/** Fenêtre, en jours du calendrier, où la date doit tomber pour que la fiche soit due. */
export type FenetreEcheance =
  /** Du jour même au jour + `jours` compris ; « reglage » : le nombre choisi dans les paramètres. */
  | { type: 'prochainsJours'; jours: number | 'reglage' }
  /** Strictement avant le jour. */
  | { type: 'depassee' }
  /** Du jour même ou avant. */
  | { type: 'commencee' }
  /** Du lundi au dimanche de la semaine du jour. */
  | { type: 'semaineEnCours' }
  /** Du premier au dernier jour du mois calendaire précédent. */
  | { type: 'moisPrecedent' };

export interface RegleEcheance {
  /** Identifiant stable du genre (test ids, regroupement). */
  id: string;
  /** Titre du groupe dans la liste des échéances. */
  genre: string;
  champDate: string;
  /** Ce que la date due signifie, devant elle dans la liste (« Fin du contrat »…). */
  libelleDate: string;
  /** Nombre de jours ajoutés à la date (durée d'essai) ; vide ou nul : aucune échéance. */
  champJoursAjoutes?: string;
  fenetre: FenetreEcheance;
  /** Seules les fiches dont le statut est l'un de ceux-ci comptent. */
  statutsRetenus?: readonly string[];
  /** Les fiches dont le statut est l'un de ceux-ci ne comptent pas. */
  statutsExclus?: readonly string[];
}
