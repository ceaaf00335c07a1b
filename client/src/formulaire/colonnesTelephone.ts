/**
 * Sur téléphone, les champs courts vont par deux sur une même ligne du formulaire ; une date
 * prend toute la ligne pour que « 13/12/2026 » se lise entière à côté de son calendrier.
 */
import type { DefinitionChamp } from '../noyau/definitions';
import { deriverLibelle } from './libelleDerive';

export type ColonneTelephone = 'half' | 'full';

export function colonnesTelephone(
  champs: readonly DefinitionChamp[],
  devise = 'FCFA',
): Record<string, ColonneTelephone> {
  const colonnes: Record<string, ColonneTelephone> = {};
  let enAttente: string | null = null;
  for (const champ of champs) {
    if (champ.type !== 'date' && deriverLibelle(champ, devise).compatibleDemiColonne) {
      if (enAttente === null) {
        enAttente = champ.cle;
      } else {
        colonnes[enAttente] = 'half';
        colonnes[champ.cle] = 'half';
        enAttente = null;
      }
      continue;
    }
    if (enAttente !== null) colonnes[enAttente] = 'full';
    enAttente = null;
    colonnes[champ.cle] = 'full';
  }
  if (enAttente !== null) colonnes[enAttente] = 'full';
  return colonnes;
}
