/** Boutons des documents officiels produits par un travail (bulletins, livre de paie, dossier complet). */
import type { Fiche } from '../noyau/fiche';
import type { ActionOfficielle } from './travauxOfficiels';
import type { DocumentsModule } from './useDocumentsModule';

export function BoutonsTravauxOfficiels({
  actions,
  documents,
  fiche,
  avant,
}: {
  actions: readonly ActionOfficielle[];
  documents: DocumentsModule;
  fiche?: Fiche;
  /** Sur téléphone, l'outil choisi referme d'abord le tiroir. */
  avant?: () => void;
}) {
  return (
    <>
      {actions.map((action) => (
        <button
          key={action.testId}
          type="button"
          class="tandik-btn"
          data-testid={action.testId}
          title={action.document.nom}
          disabled={documents.occupe !== ''}
          onClick={() => {
            avant?.();
            documents.officiels.lancer(action, fiche);
          }}
        >
          {action.libelle}
        </button>
      ))}
    </>
  );
}
