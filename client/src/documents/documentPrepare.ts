/** Document officiel prêt pour l'aperçu : décrit à la demande, avec ce qu'il faut noter à l'émission. */
import type { DescriptionDocument } from './descriptionDocument';
import type { Orientation } from './orientation';

export interface DocumentPrepare {
  /** Aspect de l'aperçu : paires rubrique / information, ou tableau. */
  type: 'fiche' | 'liste';
  orientation: Orientation;
  decrire: (orientation: Orientation) => DescriptionDocument;
  nomFichier: string;
  /**
   * Après une émission réussie (impression, PDF, partage) : l'inscrit où il faut. Rend le texte à
   * ajouter au message quand l'inscription échoue, sinon une chaîne vide.
   */
  emis?: () => Promise<string>;
}
