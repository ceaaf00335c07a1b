/** Contrôles d'une fiche avant écriture : champs obligatoires, dates, nombres négatifs. */
import { verifierDate } from '../noyau/dates';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import { erreurNombre, estTypeNumerique } from '../noyau/nombres';
import { texteValeurRogne } from '../noyau/texteValeur';

const estVide = (valeur: unknown): boolean => texteValeurRogne(valeur) === '';

export const messageObligatoire = (champ: DefinitionChamp): string =>
  `Le champ « ${champ.libelle} » est obligatoire.`;

/** Date hors calendrier ou texte qui n'est pas un nombre du champ. */
function erreurDeSaisie(champ: DefinitionChamp, valeur: unknown): string | null {
  if (champ.type === 'date' && !estVide(valeur)) {
    const resultat = verifierDate(String(valeur));
    return resultat.valide ? null : resultat.erreur;
  }
  return estTypeNumerique(champ.type) ? erreurNombre(valeur, champ.type) : null;
}

function erreurDuChamp(champ: DefinitionChamp, valeur: unknown): string | null {
  if (champ.obligatoire && estVide(valeur)) return messageObligatoire(champ);
  const saisie = erreurDeSaisie(champ, valeur);
  if (saisie) return saisie;
  if ((champ.type === 'entier' || champ.type === 'montant') && !estVide(valeur)) {
    if (Number(valeur) < 0) return `Le champ « ${champ.libelle} » ne peut pas être négatif.`;
  }
  return null;
}

/** Un message par champ en défaut, dans l'ordre du formulaire. */
export function verifierFiche(
  definition: DefinitionModule,
  valeurs: Record<string, unknown>,
): Record<string, string> {
  const erreurs: Record<string, string> = {};
  for (const champ of definition.champs) {
    const erreur = erreurDuChamp(champ, valeurs[champ.cle]);
    if (erreur) erreurs[champ.cle] = erreur;
  }
  return erreurs;
}

/** Création rapide : premier défaut seulement, obligatoire, date ou nombre. */
export function premiereErreurRapide(
  definition: DefinitionModule,
  valeurs: Record<string, unknown>,
): string | null {
  for (const champ of definition.champs) {
    const valeur = valeurs[champ.cle];
    if (champ.obligatoire && estVide(valeur)) return messageObligatoire(champ);
    const saisie = erreurDeSaisie(champ, valeur);
    if (saisie) return `${champ.libelle} : ${saisie}`;
  }
  return null;
}
