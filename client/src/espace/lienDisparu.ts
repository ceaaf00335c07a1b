/**
 * Fiche liée dont la fiche visée n'existe plus (un contrat dont le salarié a été supprimé) : au
 * lieu d'un matricule qui ne mène nulle part, la liste et la fiche disent « salarié supprimé ».
 * Piloté par le champ de lien du module et la clé du module visé.
 */
import { definitionDeTable } from '../noyau/catalogueModules';
import { normaliserCle } from '../noyau/clesUniques';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';

export interface LiensDuModule {
  champ: string;
  mention: string;
  /** Clés comparées des fiches visées qui existent. */
  presentes: ReadonlySet<string>;
}

/**
 * Rien tant que la table visée n'est pas lue : mieux vaut montrer le matricule un instant que
 * déclarer supprimés des salariés qui ne le sont pas.
 */
export function liensDuModule(
  definition: DefinitionModule,
  tablesReferencees: Readonly<Record<string, readonly Fiche[]>>,
): LiensDuModule | null {
  const champ = definition.champs.find((c) => c.cle === definition.champLien);
  const visees = champ?.reference ? tablesReferencees[champ.reference] : undefined;
  if (!champ?.reference || !visees) return null;
  const cible = definitionDeTable(champ.reference);
  if (!cible.mentionFicheDisparue) return null;
  return {
    champ: champ.cle,
    mention: cible.mentionFicheDisparue,
    presentes: new Set(visees.map((f) => normaliserCle(f[cible.champCle]))),
  };
}

/** La mention à montrer à la place de la valeur de `cle`, ou rien quand le lien mène quelque part. */
export function mentionLienDisparu(
  liens: LiensDuModule | null,
  fiche: Fiche,
  cle: string,
): string | undefined {
  if (!liens || cle !== liens.champ) return undefined;
  const valeur = normaliserCle(fiche[cle]);
  return valeur && !liens.presentes.has(valeur) ? liens.mention : undefined;
}
