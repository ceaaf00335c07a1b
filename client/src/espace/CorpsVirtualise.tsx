/**
 * Corps d'un tableau de fiches qui ne dessine que les lignes proches de l'écran ; deux lignes
 * vides gardent la hauteur du reste pour que la barre de défilement reste juste.
 */
import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import type { Fiche } from '../noyau/fiche';
import type { SelectionListe } from './CasesSelection';
import { usePlageVisible } from './usePlageVisible';

function LigneEspace({ lignes, hauteurLigne }: { lignes: number; hauteurLigne: number }) {
  return (
    <tr class="ligne-espace" aria-hidden="true" style={{ height: `${lignes * hauteurLigne}px` }} />
  );
}

export function CorpsVirtualise({
  fiches,
  hauteurLigne,
  selection,
  cellules,
}: {
  fiches: readonly Fiche[];
  hauteurLigne: number;
  selection: SelectionListe;
  /** `rang` : position de la fiche dans toute la liste, pas dans la partie dessinée. */
  cellules: (fiche: Fiche, rang: number) => ComponentChildren;
}) {
  const corps = useRef<HTMLTableSectionElement>(null);
  const { debut, fin } = usePlageVisible(corps, fiches.length, hauteurLigne);
  return (
    <tbody ref={corps}>
      {debut > 0 && <LigneEspace lignes={debut} hauteurLigne={hauteurLigne} />}
      {fiches.slice(debut, fin).map((fiche, i) => (
        <tr
          key={fiche.id}
          class={selection.ids.has(fiche.id) ? 'ligne-fiche choisie' : 'ligne-fiche'}
        >
          {cellules(fiche, debut + i)}
        </tr>
      ))}
      {fin < fiches.length && (
        <LigneEspace lignes={fiches.length - fin} hauteurLigne={hauteurLigne} />
      )}
    </tbody>
  );
}
