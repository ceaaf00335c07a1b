/** Cases de sélection des lignes et case « Tout sélectionner » de l'en-tête. */
import type { Fiche } from '../noyau/fiche';
import { texteValeur } from './valeurCellule';

export interface SelectionListe {
  ids: ReadonlySet<string>;
  basculer: (id: string) => void;
  toutBasculer: () => void;
}

/** Toutes les fiches affichées sont choisies (et il y en a). */
export function toutEstSelectionne(affichees: readonly Fiche[], ids: ReadonlySet<string>): boolean {
  return affichees.length > 0 && ids.size === affichees.length;
}

export function CaseToutSelectionner({
  affichees,
  selection,
}: {
  affichees: readonly Fiche[];
  selection: SelectionListe;
}) {
  return (
    <input
      type="checkbox"
      class="case-ligne"
      aria-label="Tout sélectionner"
      data-testid="tout-selectionner"
      checked={toutEstSelectionne(affichees, selection.ids)}
      onChange={selection.toutBasculer}
    />
  );
}

export function CaseSelection({
  fiche,
  premiereColonne,
  selection,
}: {
  fiche: Fiche;
  premiereColonne?: string;
  selection: SelectionListe;
}) {
  const nom = (premiereColonne && texteValeur(fiche[premiereColonne])) || fiche.id;
  return (
    <input
      type="checkbox"
      class="case-ligne"
      aria-label={`Sélectionner ${nom}`}
      checked={selection.ids.has(fiche.id)}
      onChange={() => selection.basculer(fiche.id)}
      onClick={(e) => e.stopPropagation()}
    />
  );
}
