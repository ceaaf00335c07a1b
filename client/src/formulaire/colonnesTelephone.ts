/**
 * Sur téléphone et tablette, les champs courts vont par deux sur une même ligne du formulaire ; une
 * date prend toute la ligne pour que « 13/12/2026 » se lise entière à côté de son calendrier. Une
 * paire dont une liste offre un choix trop long pour une demi-ligne de téléphone (« Cadre
 * supérieur ») reste une paire sur tablette mais prend deux lignes sur téléphone (« half-tablette »).
 */
import type { DefinitionChamp } from '../noyau/definitions';
import { estimerLargeur } from './largeurEstimee';
import { deriverLibelle } from './libelleDerive';

/** Place d'un choix dans une liste d'une demi-ligne à 360 px, flèche déduite (en em). */
const LARGEUR_CHOIX_DEMI_LIGNE = 7.2;

const choixCourts = (champ: DefinitionChamp) =>
  (champ.options ?? []).every((option) => estimerLargeur(option) <= LARGEUR_CHOIX_DEMI_LIGNE);

export type ColonneTelephone = 'half' | 'half-tablette' | 'full';

export function colonnesTelephone(
  champs: readonly DefinitionChamp[],
  devise = 'FCFA',
): Record<string, ColonneTelephone> {
  const colonnes: Record<string, ColonneTelephone> = {};
  let enAttente: DefinitionChamp | null = null;
  for (const champ of champs) {
    if (champ.type !== 'date' && deriverLibelle(champ, devise).compatibleDemiColonne) {
      if (enAttente === null) {
        enAttente = champ;
      } else {
        const paire = choixCourts(enAttente) && choixCourts(champ) ? 'half' : 'half-tablette';
        colonnes[enAttente.cle] = paire;
        colonnes[champ.cle] = paire;
        enAttente = null;
      }
      continue;
    }
    if (enAttente !== null) colonnes[enAttente.cle] = 'full';
    enAttente = null;
    colonnes[champ.cle] = 'full';
  }
  if (enAttente !== null) colonnes[enAttente.cle] = 'full';
  return colonnes;
}
