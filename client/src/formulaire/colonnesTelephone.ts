/**
 * Sur téléphone, les champs courts vont par deux sur une même ligne du formulaire ; une date
 * prend toute la ligne pour que « 13/12/2026 » se lise entière à côté de son calendrier, une liste
 * aussi quand l'un de ses choix (« Cadre supérieur ») ne tiendrait pas dans une demi-ligne.
 */
import type { DefinitionChamp } from '../noyau/definitions';
import { estimerLargeur } from './largeurEstimee';
import { deriverLibelle } from './libelleDerive';

/** Place d'un choix dans une liste d'une demi-ligne à 360 px, flèche déduite (en em). */
const LARGEUR_CHOIX_DEMI_LIGNE = 7.2;

function tientEnDemiLigne(champ: DefinitionChamp, devise: string): boolean {
  if (champ.type === 'date' || !deriverLibelle(champ, devise).compatibleDemiColonne) return false;
  return (champ.options ?? []).every(
    (option) => estimerLargeur(option) <= LARGEUR_CHOIX_DEMI_LIGNE,
  );
}

export type ColonneTelephone = 'half' | 'full';

export function colonnesTelephone(
  champs: readonly DefinitionChamp[],
  devise = 'FCFA',
): Record<string, ColonneTelephone> {
  const colonnes: Record<string, ColonneTelephone> = {};
  let enAttente: string | null = null;
  for (const champ of champs) {
    if (tientEnDemiLigne(champ, devise)) {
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
