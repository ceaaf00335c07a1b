/**
 * Nom lisible des fiches visées par le journal (« dossiers_salaries:{id} ») : chaque table
 * citée est lue une fois ; une fiche supprimée depuis n'a plus de nom, la cible technique reste.
 */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { nomFicheModule } from '../espace/nomFicheModule';
import { definitionDeTable, estTableModule } from '../noyau/catalogueModules';

export function decouperCible(cible: string): { table: string; id: string } | null {
  const separation = cible.indexOf(':');
  if (separation <= 0) return null;
  const table = cible.slice(0, separation);
  return estTableModule(table) ? { table, id: cible.slice(separation + 1) } : null;
}

export async function libellesCibles(
  donnees: SourceDonnees,
  cibles: readonly string[],
): Promise<Record<string, string>> {
  const visees = cibles.map(decouperCible).filter((c) => c !== null);
  const libelles: Record<string, string> = {};
  for (const table of new Set(visees.map((c) => c.table))) {
    const fiches = await donnees.lireFiches(table, false).catch(() => []);
    const definition = definitionDeTable(table);
    for (const fiche of fiches) {
      const nom = nomFicheModule(definition, fiche);
      if (nom) libelles[`${table}:${fiche.id}`] = nom;
    }
  }
  return libelles;
}
