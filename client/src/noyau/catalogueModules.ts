import type { DefinitionModule } from './definitions';
import { module1 } from './modules/module1';
import { module2 } from './modules/module2';
import { module3 } from './modules/module3';
import { module4 } from './modules/module4';
import { module5 } from './modules/module5';

/** Ordre des menus, du tableau de bord, de la génération d'exemples et de la restauration. */
export const catalogueModules: readonly DefinitionModule[] = [
  module1,
  module2,
  module3,
  module4,
  module5,
];

export const tablesModules: readonly string[] = catalogueModules.map((module) => module.table);

export function estTableModule(table: string): boolean {
  return tablesModules.includes(table);
}

/** Définition du module qui possède cette table ; échoue sur un nom inconnu. */
export function definitionDeTable(table: string): DefinitionModule {
  const definition = catalogueModules.find((module) => module.table === table);
  if (!definition) throw new Error(`Table inconnue : ${table}`);
  return definition;
}
