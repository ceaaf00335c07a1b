/** Texte d'une valeur dans une cellule : argent au format monétaire, le reste tel quel. */
import type { DefinitionChamp } from '../noyau/definitions';
import { formaterMontant } from '../noyau/montants';
import { estMonetaire } from '../commun/champsMonetaires';

export function texteValeur(valeur: unknown): string {
  return valeur === undefined || valeur === null ? '' : String(valeur);
}

export function valeurAffichee(champ: DefinitionChamp, valeur: unknown, devise: string): string {
  return estMonetaire(champ) ? formaterMontant(valeur, devise) : texteValeur(valeur);
}
