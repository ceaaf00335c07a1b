/** Soldes de congés lus par la couture de données : même calcul sur le poste et sur un téléphone. */
import { dateDuJour } from '../noyau/dates';
import type { Fiche } from '../noyau/fiche';
import { tablesDesSoldes, type TablesConges } from '../noyau/soldesConges';
import type { FichesDuMode } from './fichesDuMode';

/** Tables des salariés et des absences du mode courant ; une table illisible compte vide. */
export async function lireTablesConges(source: FichesDuMode): Promise<TablesConges> {
  const tables = tablesDesSoldes();
  const lues = await Promise.all(
    tables.map((table) => source.lire(table).catch(() => [] as Fiche[])),
  );
  return Object.fromEntries(tables.map((table, i) => [table, lues[i]]));
}

/** Jour de référence des soldes : aujourd'hui, sur l'horloge de l'appareil. */
export const referenceSoldes = (): string => dateDuJour();
