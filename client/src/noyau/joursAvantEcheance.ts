/** Réglage du tableau de bord : combien de jours avant leur fin les contrats sont signalés. */

export const CHOIX_JOURS_AVANT_ECHEANCE = [15, 30, 60] as const;
export const JOURS_AVANT_ECHEANCE_DEFAUT = 30;

/** Une valeur stockée hors des choix (structure ancienne ou altérée) revient au défaut. */
export function joursAvantEcheance(stockee: unknown): number {
  return (CHOIX_JOURS_AVANT_ECHEANCE as readonly unknown[]).includes(stockee)
    ? (stockee as number)
    : JOURS_AVANT_ECHEANCE_DEFAUT;
}
