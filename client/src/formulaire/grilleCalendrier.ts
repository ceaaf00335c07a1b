/** Cases d'un mois du calendrier, semaine commençant le lundi ; null pour une case vide. */
import { ANNEE_MAX_CALENDRIER, ANNEE_MIN_CALENDRIER, joursDansLeMois } from '../noyau/dates';

export function grilleDuMois(annee: number, mois: number): (number | null)[] {
  // getUTCDay : dimanche = 0 ; le lundi ouvre la semaine.
  const vides = (new Date(Date.UTC(annee, mois - 1, 1)).getUTCDay() + 6) % 7;
  const jours = Array.from({ length: joursDansLeMois(annee, mois) }, (_, i) => i + 1);
  return [...Array<null>(vides).fill(null), ...jours];
}

export function anneesDuCalendrier(): number[] {
  return Array.from(
    { length: ANNEE_MAX_CALENDRIER - ANNEE_MIN_CALENDRIER + 1 },
    (_, i) => ANNEE_MIN_CALENDRIER + i,
  );
}

export const reculerDecennie = (annee: number) => Math.max(ANNEE_MIN_CALENDRIER, annee - 10);
export const avancerDecennie = (annee: number) => Math.min(ANNEE_MAX_CALENDRIER, annee + 10);

export const dateAffichee = (jour: number, mois: number, annee: number): string =>
  `${String(jour).padStart(2, '0')}/${String(mois).padStart(2, '0')}/${annee}`;
