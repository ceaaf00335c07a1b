/** Le sens d'un tri dit avec les mots du bureau : « plus récent d'abord » plutôt que « [Z-A] ». */
import type { DefinitionChamp } from '../noyau/definitions';
import { estNumerique } from '../commun/champsMonetaires';
import type { SensTri } from './listeAffichee';

export function texteSensTri(champ: DefinitionChamp, sens: SensTri): string {
  const croissant = sens === 'asc';
  if (champ.type === 'date') return croissant ? "plus ancien d'abord" : "plus récent d'abord";
  if (estNumerique(champ)) return croissant ? "plus petit d'abord" : "plus grand d'abord";
  return croissant ? 'de A à Z' : 'de Z à A';
}

/** Flèche courte de l'en-tête trié : la phrase entière se lit au-dessus du tableau. */
export const flecheTri = (sens: SensTri): string => (sens === 'asc' ? ' ▲' : ' ▼');
