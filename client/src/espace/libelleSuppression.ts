/**
 * Ce que la confirmation de suppression nomme : les fiches elles-mêmes tant qu'elles tiennent, par
 * leur référence (un bulletin par son numéro, pas seulement par le salarié qu'il concerne).
 */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { nomFicheModule } from './nomFicheModule';

export const MAX_FICHES_NOMMEES = 5;

export function libelleSuppression(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  ids: readonly string[],
): string {
  const noms = ids.map((id) => {
    const fiche = fiches.find((f) => f.id === id);
    return `« ${(fiche && nomFicheModule(definition, fiche)) || id} »`;
  });
  if (noms.length === 0 || noms.length > MAX_FICHES_NOMMEES)
    return `${ids.length} élément(s) sélectionné(s)`;
  if (noms.length === 1) return noms[0];
  return `${noms.slice(0, -1).join(', ')} et ${noms[noms.length - 1]}`;
}
