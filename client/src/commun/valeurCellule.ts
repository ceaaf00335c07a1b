/** Texte d'une valeur lue : argent au format monétaire, nombres à virgule décimale, le reste tel quel. */
import type { DefinitionChamp } from '../noyau/definitions';
import { formaterMontant } from '../noyau/montants';
import { formaterNombre } from '../noyau/nombres';
import { estMonetaire } from './champsMonetaires';

export function valeurAffichee(champ: DefinitionChamp, valeur: unknown, devise: string): string {
  return estMonetaire(champ) ? formaterMontant(valeur, devise) : formaterNombre(valeur);
}
