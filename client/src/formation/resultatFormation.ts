/** Résultat d'évaluation d'un apprenant pour un module, tenu dans le store « formation ». */

/** Note minimale de réussite, sur 20 : quatre bonnes réponses sur cinq. */
export const SEUIL_REUSSITE = 14;

export interface ResultatFormation {
  /** « {apprenant}::{moduleId} » : un seul résultat par apprenant et par module. */
  id: string;
  /**
   * `id` du compte de l'apprenant : deux homonymes ne partagent rien et un changement de nom
   * garde les résultats. Les résultats plus anciens portent le nom complet (voir le rattachement).
   */
  apprenant_id: string;
  module_id: string;
  etat: 'reussi' | 'en_cours';
  /** Meilleure note obtenue, jamais revue à la baisse. */
  note: number;
  date_reussite?: string;
  date_delivrance?: string;
  reference: string;
}

export const idResultat = (apprenant: string, moduleId: string): string =>
  `${apprenant}::${moduleId}`;

export const estReussi = (resultat: ResultatFormation | undefined): boolean =>
  (resultat?.note ?? 0) >= SEUIL_REUSSITE;
