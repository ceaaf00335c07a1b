/** Nombre de fiches opérationnelles (exemples compris, entraînement exclu) par module. */
import { catalogueModules } from '../noyau/catalogueModules';
import { lireFichesOperationnelles } from '../noyau/fiches';

// Derniers comptes connus : une session qui s'ouvre les montre d'emblée, sans passer par un
// zéro trompeur qui proposerait d'ajouter des exemples à une base déjà remplie.
let derniers: Record<string, number> = {};

export async function compterFiches(): Promise<Record<string, number>> {
  const comptages: Record<string, number> = {};
  for (const module of catalogueModules) {
    comptages[module.id] = (await lireFichesOperationnelles(module.table)).length;
  }
  derniers = comptages;
  return comptages;
}

export const derniersComptages = (): Record<string, number> => derniers;

export function totalFiches(comptages: Record<string, number>): number {
  return Object.values(comptages).reduce((somme, n) => somme + n, 0);
}
