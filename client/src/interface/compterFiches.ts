/** Nombre de fiches opérationnelles (exemples compris, entraînement exclu) par module. */
import { catalogueModules } from '../noyau/catalogueModules';
import { lireFichesOperationnelles } from '../noyau/fiches';

export async function compterFiches(): Promise<Record<string, number>> {
  const comptages: Record<string, number> = {};
  for (const module of catalogueModules) {
    comptages[module.id] = (await lireFichesOperationnelles(module.table)).length;
  }
  return comptages;
}

export function totalFiches(comptages: Record<string, number>): number {
  return Object.values(comptages).reduce((somme, n) => somme + n, 0);
}
