/** Ce que « Effacer les exemples » retirerait : nombre d'exemples intacts par module. */
import { catalogueModules } from '../noyau/catalogueModules';
import { estExemple, type Fiche } from '../noyau/fiche';

export interface ExemplesDuModule {
  module: string;
  nombre: number;
}

/** Modules qui ont des exemples intacts, dans l'ordre du catalogue. */
export function exemplesAEffacer(
  tables: Readonly<Record<string, readonly Fiche[]>>,
): ExemplesDuModule[] {
  return catalogueModules
    .map((m) => ({ module: m.nom, nombre: (tables[m.table] ?? []).filter(estExemple).length }))
    .filter((e) => e.nombre > 0);
}
