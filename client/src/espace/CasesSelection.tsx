/** Cases de sélection des lignes et case « Tout sélectionner » de l'en-tête. */
import type { Fiche } from '../noyau/fiche';
import { texteValeur } from '../noyau/texteValeur';

export interface SelectionListe {
  ids: ReadonlySet<string>;
  basculer: (id: string) => void;
  toutBasculer: () => void;
}

/**
 * Toutes les fiches affichées sont choisies (et il y en a). Une fiche choisie puis cachée par
 * un filtre ne compte pas : la case décrit ce que l'on voit.
 */
export function toutEstSelectionne(affichees: readonly Fiche[], ids: ReadonlySet<string>): boolean {
  return affichees.length > 0 && affichees.every((f) => ids.has(f.id));
}

/** Coche les lignes affichées, ou les décoche si elles l'étaient toutes ; les cachées restent. */
export function basculerAffichees(
  affichees: readonly Fiche[],
  ids: ReadonlySet<string>,
): Set<string> {
  const suivante = new Set(ids);
  if (toutEstSelectionne(affichees, ids)) for (const f of affichees) suivante.delete(f.id);
  else for (const f of affichees) suivante.add(f.id);
  return suivante;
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
