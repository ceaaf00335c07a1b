/**
 * Fermeture de la fenêtre de bureau : l'hôte la retient tant que la page signale une saisie non
 * enregistrée, et envoie alors l'événement ci-dessous ; la page pose sa question puis ferme.
 */
export const EVENEMENT_FERMETURE_DEMANDEE = 'tandik-fermeture-demandee';

export function signalerSaisieHote(enCours: boolean): void {
  window.tandikHote?.signalerSaisie(enCours);
}

export function fermerFenetreHote(): void {
  window.tandikHote?.fermerFenetre();
}
