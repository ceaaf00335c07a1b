/**
 * Sur téléphone et tablette, les champs courts vont par deux sur une même ligne du formulaire ; une
 * date prend toute la ligne pour que « 13/12/2026 » se lise entière à côté de son calendrier. Une
 * paire dont un champ ne tient pas dans une demi-ligne de téléphone — une liste au choix trop long
 * (« Cadre supérieur », le choix vide compris), un numéro ou un téléphone à lire entier — reste
 * une paire sur tablette mais prend deux lignes sur téléphone (« half-tablette »).
 */
import type { DefinitionChamp } from '../noyau/definitions';
import { estimerLargeur } from './largeurEstimee';
import { CHOIX_VIDE, deriverLibelle } from './libelleDerive';
import { valeurLueEntiere } from './profilLargeur';

/** Place d'un choix dans une liste d'une demi-ligne à 360 px : 145 px moins marges et flèche,
 * 101 px, soit 6,3 em à 16 px. */
const LARGEUR_CHOIX_DEMI_LIGNE = 6.3;

const choixDe = (champ: DefinitionChamp) =>
  champ.type === 'select' || champ.type === 'statut'
    ? [CHOIX_VIDE, ...(champ.options ?? [])]
    : (champ.options ?? []);

const tientDansDemiLigne = (champ: DefinitionChamp) =>
  !valeurLueEntiere(champ.cle) &&
  choixDe(champ).every((option) => estimerLargeur(option) <= LARGEUR_CHOIX_DEMI_LIGNE);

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
        const paire =
          tientDansDemiLigne(enAttente) && tientDansDemiLigne(champ) ? 'half' : 'half-tablette';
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
