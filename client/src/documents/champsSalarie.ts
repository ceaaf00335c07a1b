/** Champs qui nomment le salarié d'une fiche, lus dans le catalogue : aucun module n'est nommé ici. */
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';

/** Premier champ texte qui n'est ni la clé ni le matricule : le nom du salarié. */
export function champNom(definition: DefinitionModule): DefinitionChamp | undefined {
  return definition.champs.find(
    (c) => c.type === 'texte' && c.cle !== definition.champCle && c.cle !== definition.champLien,
  );
}

/** Matricule du salarié : le champ de rattachement, ou la clé pour les dossiers eux-mêmes. */
export const champMatricule = (definition: DefinitionModule) =>
  definition.champLien ?? definition.champCle;

export const matriculeDe = (definition: DefinitionModule, fiche: Fiche): string =>
  String(fiche[champMatricule(definition)] ?? '').trim();

/** Fiches d'un module qui portent ce matricule. */
export const fichesDuSalarie = (
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  matricule: string,
) => fiches.filter((f) => matriculeDe(definition, f) === matricule);
