/**
 * Demande, venue d'ailleurs que de l'espace du module, d'ouvrir un formulaire de création
 * prérempli : l'espace la prend dès qu'il est affiché sur ce module, ou aussitôt s'il l'est déjà.
 */
import type { Fiche } from '../noyau/fiche';

interface CreationDemandee {
  moduleId: string;
  fiche: Fiche;
}

let enAttente: CreationDemandee | null = null;
const preneurs = new Set<() => void>();

export function demanderCreation(moduleId: string, fiche: Fiche): void {
  enAttente = { moduleId, fiche };
  for (const prendre of preneurs) prendre();
}

/**
 * `recevoir` reçoit la fiche dont reprendre les valeurs et rend vrai s'il l'a prise : la demande
 * est alors retirée ; sinon (une saisie en cours à ne pas écraser) elle attend.
 */
export function suivreCreationDemandee(
  moduleId: string,
  recevoir: (fiche: Fiche) => boolean,
): () => void {
  const prendre = () => {
    if (enAttente?.moduleId === moduleId && recevoir(enAttente.fiche)) enAttente = null;
  };
  preneurs.add(prendre);
  prendre();
  return () => preneurs.delete(prendre);
}
