/**
 * Ce qui resterait lié aux fiches qu'on supprime : « Aline Exemple : 2 contrats, 1 congé,
 * 3 bulletins restent liés à ce matricule. ». Piloté par le champ de lien de chaque module et
 * la table que ce champ vise ; aucun module n'a de code propre.
 */
import { ESPACE_INSECABLE } from '../noyau/montants';
import { catalogueModules } from '../noyau/catalogueModules';
import { normaliserCle, texteDeCle } from '../noyau/clesUniques';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';

/** Modules dont les fiches se rattachent, par leur champ de lien, aux fiches de `definition`. */
export function modulesLies(definition: DefinitionModule): DefinitionModule[] {
  return catalogueModules.filter(
    (m) =>
      m.fichesLiees !== undefined &&
      m.champs.some((c) => c.cle === m.champLien && c.reference === definition.table),
  );
}

/**
 * Une ligne par fiche supprimée à laquelle d'autres restent liées ; aucune quand rien ne le
 * reste. Une fiche restante qui porte la même clé (doublon ancien) garde les liens vivants.
 */
export function lignesFichesLiees(
  definition: DefinitionModule,
  toutes: readonly Fiche[],
  ids: readonly string[],
  tablesLiees: Readonly<Record<string, readonly Fiche[]>>,
): string[] {
  const supprimees = new Set(ids);
  const gardees = new Set(
    toutes.filter((f) => !supprimees.has(f.id)).map((f) => normaliserCle(f[definition.champCle])),
  );
  const lies = modulesLies(definition).map((module) => {
    const comptes = new Map<string, number>();
    for (const fiche of tablesLiees[module.table] ?? []) {
      const cle = normaliserCle(fiche[module.champLien as string]);
      if (cle) comptes.set(cle, (comptes.get(cle) ?? 0) + 1);
    }
    return { mots: module.fichesLiees as { un: string; plusieurs: string }, comptes };
  });
  const lignes: string[] = [];
  for (const fiche of toutes.filter((f) => supprimees.has(f.id))) {
    const cle = normaliserCle(fiche[definition.champCle]);
    if (!cle || gardees.has(cle)) continue;
    const parties: string[] = [];
    let total = 0;
    for (const { mots, comptes } of lies) {
      const nombre = comptes.get(cle) ?? 0;
      if (nombre === 0) continue;
      total += nombre;
      // Le nombre ne se sépare pas de son nom en fin de ligne (« 1 congé »).
      parties.push(`${nombre}${ESPACE_INSECABLE}${nombre > 1 ? mots.plusieurs : mots.un}`);
    }
    if (total === 0) continue;
    const nom = texteDeCle(fiche.nom_complet).trim() || texteDeCle(fiche[definition.champCle]);
    const verbe = total > 1 ? 'restent liés' : 'reste lié';
    lignes.push(`${nom} : ${parties.join(', ')} ${verbe} à ce ${definition.nomCleUnique}.`);
  }
  return lignes;
}
