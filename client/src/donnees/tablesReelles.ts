/** Fiches réelles de chaque table, exemples compris et entraînement exclu : ce qui voyage. */
import { tablesModules } from '../noyau/catalogueModules';
import type { Fiche } from '../noyau/fiche';
import type { SourceDonnees } from './sourceDonnees';

export async function lireTablesReelles(donnees: SourceDonnees): Promise<Record<string, Fiche[]>> {
  const tables: Record<string, Fiche[]> = {};
  for (const table of tablesModules) {
    tables[table] = (await donnees.lireToutesFiches(table)).filter((f) => f.est_formation !== true);
  }
  return tables;
}
