/** Un nombre de jours lisible : « 1 jour », « 12,5 jours », « -3 jours ». */
import { formaterNombre } from '../noyau/nombres';

export const texteJours = (jours: number): string =>
  `${formaterNombre(jours)} ${Math.abs(jours) <= 1 ? 'jour' : 'jours'}`;
