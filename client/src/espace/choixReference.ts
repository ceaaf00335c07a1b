/**
 * Choix d'une fiche liée (un salarié pour « Matricule RH ») : proposée sous la forme
 * « matricule — nom complet », elle donne sa clé au champ et son nom au champ du même nom.
 */
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { cleNommante, libelleFiche } from '../noyau/libelleFiche';
import { texteValeurRogne } from '../noyau/texteValeur';

export interface OptionReference {
  /** Ce que le champ stocke : la valeur du même champ dans la fiche liée (le matricule). */
  valeur: string;
  /** Le nom de la fiche liée, et le champ qui le porte. */
  nom: string;
  cleNom?: string;
}

export const texteOption = (option: OptionReference): string =>
  option.nom && option.nom !== option.valeur ? `${option.valeur} — ${option.nom}` : option.valeur;

export function optionsReference(
  champ: DefinitionChamp,
  cible: DefinitionModule,
  fiches: readonly Fiche[],
): OptionReference[] {
  const parCle = cible.champs.some((c) => c.cle === champ.cle);
  const options = new Map<string, OptionReference>();
  for (const fiche of fiches) {
    const nom = libelleFiche(fiche);
    const valeur = texteValeurRogne(parCle ? fiche[champ.cle] : nom);
    if (valeur === '') continue;
    const option = { valeur, nom, cleNom: cleNommante(fiche) };
    options.set(texteOption(option), option);
  }
  return [...options.values()];
}

/** Valeurs à poser dans le formulaire : la clé, puis le nom si le module a ce champ. */
export function valeursChoisies(
  definition: DefinitionModule,
  champ: DefinitionChamp,
  option: OptionReference,
): Record<string, string> {
  const valeurs: Record<string, string> = { [champ.cle]: option.valeur };
  const { cleNom } = option;
  if (cleNom && cleNom !== champ.cle && definition.champs.some((c) => c.cle === cleNom))
    valeurs[cleNom] = option.nom;
  return valeurs;
}
