/** Choix Portrait / Paysage d'un type de document, avec l'orientation recommandée en rappel. */
import {
  nomOrientation,
  ORIENTATIONS_RECOMMANDEES,
  type Orientation,
  type TypeDocument,
} from './orientation';

export function SelecteurOrientation({
  prefixe,
  type,
  valeur,
  changer,
  compact = false,
}: {
  prefixe: string;
  type: TypeDocument;
  valeur: Orientation;
  changer: (o: Orientation) => void;
  compact?: boolean;
}) {
  return (
    <div
      class="selecteur-orientation"
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
      data-testid={`${prefixe}-selecteur`}
    >
      <span class="selecteur-legende">Orientation :</span>
      {(['portrait', 'landscape'] as const).map((o) => (
        <button
          key={o}
          type="button"
          role="radio"
          aria-checked={valeur === o}
          class={`tandik-btn petit${valeur === o ? ' choisi' : ''}`}
          data-testid={`${prefixe}-${o}`}
          onClick={() => changer(o)}
        >
          {nomOrientation(o)}
        </button>
      ))}
      {!compact && (
        <span class="texte-secondaire selecteur-conseil">
          (Recommandé : {nomOrientation(ORIENTATIONS_RECOMMANDEES[type])})
        </span>
      )}
    </div>
  );
}
