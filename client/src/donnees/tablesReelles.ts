/** Fiches réelles de chaque table, exemples compris et entraînement exclu : ce qui voyage. */
import type { Fiche } from '../noyau/fiche';
import type { SourceDonnees } from './sourceDonnees';

export async function lireTablesReelles(donnees: SourceDonnees): Promise<Record<string, Fiche[]>> {
  const toutes = await donnees.lireToutesLesTables();
  return Object.fromEntries(
    Object.entries(toutes).map(([table, fiches]) => [
      table,
      fiches.filter((f) => f.est_formation !== true),
    ]),
  );
}
