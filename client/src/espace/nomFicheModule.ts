/**
 * Nom d'une fiche dans son module : sa propre référence (premier champ de chaque module : matricule,
 * numéro de contrat, de bulletin…) suivie du nom qu'elle porte, pour qu'un bulletin ne se lise pas
 * comme le salarié qu'il concerne. Vide quand la fiche ne porte ni l'une ni l'autre.
 */
import type { DefinitionModule } from '../noyau/definitions';
import { libelleFiche } from '../noyau/libelleFiche';
import { texteValeurRogne } from '../noyau/texteValeur';

export function nomFicheModule(
  definition: DefinitionModule,
  fiche: Record<string, unknown>,
): string {
  const premier = definition.champs[0];
  const reference = premier ? texteValeurRogne(fiche[premier.cle]) : '';
  // Le nom vient d'un autre champ que la référence (un contrat se dit par son titulaire) ; il
  // retombe sur l'identifiant technique, qui ne nomme rien pour l'utilisateur.
  const libelle = libelleFiche(fiche, premier?.cle);
  const nom = libelle === fiche.id ? '' : libelle;
  if (!reference) return nom;
  return nom && nom !== reference ? `${reference} (${nom})` : reference;
}
