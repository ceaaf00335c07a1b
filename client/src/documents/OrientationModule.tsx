/** Orientation des fiches ou des listes du module, gardée par son espace documentaire. */
import { SelecteurOrientation } from './SelecteurOrientation';
import type { DocumentsModule } from './useDocumentsModule';

export function OrientationModule({
  type,
  documents,
}: {
  type: 'fiche' | 'liste';
  documents: DocumentsModule;
}) {
  return (
    <SelecteurOrientation
      prefixe={`orientation-${type}`}
      type={type}
      valeur={documents.orientations[type]}
      changer={(o) => documents.changerOrientation(type, o)}
      compact
    />
  );
}
