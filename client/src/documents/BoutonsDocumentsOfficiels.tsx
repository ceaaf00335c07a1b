/** Boutons des documents officiels du catalogue, sur la fiche ou dans les outils de la liste. */
import type { Fiche } from '../noyau/fiche';
import type { ActionOfficielle } from './documentsOfficiels';
import type { DocumentsModule } from './useDocumentsModule';

export function BoutonsDocumentsOfficiels({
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
