/** Lignes du tableau de comparaison d'un conflit : champs métier seulement, libellés du catalogue. */
import { catalogueModules } from '../noyau/catalogueModules';
import { CHAMPS_SYSTEME } from '../noyau/fiche';
import { versionLue } from '../noyau/versionFiche';
import type { ConflitSync } from './conflitSync';

export interface LigneComparaison {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differe: boolean;
}

const SYSTEME: ReadonlySet<string> = new Set(CHAMPS_SYSTEME);

const texte = (valeur: unknown) =>
  valeur === undefined || valeur === null
    ? '—'
    : typeof valeur === 'object'
      ? JSON.stringify(valeur)
      : String(valeur);

export function nomModuleDeTable(table: string): string {
  return catalogueModules.find((m) => m.table === table)?.nom ?? table;
}

export function versionsConflit(conflit: ConflitSync): { locale: number; distante: number } {
  return { locale: versionLue(conflit.local), distante: versionLue(conflit.distant) };
}

export function lignesComparaison(conflit: ConflitSync): LigneComparaison[] {
  const module = catalogueModules.find((m) => m.table === conflit.table);
  const cles = [...new Set([...Object.keys(conflit.local), ...Object.keys(conflit.distant)])];
  return cles
    .filter((cle) => !SYSTEME.has(cle))
    .map((cle) => {
      const local = texte(conflit.local[cle]);
      const distant = texte(conflit.distant[cle]);
      return {
        cle,
        libelle: module?.champs.find((c) => c.cle === cle)?.libelle ?? cle,
        local,
        distant,
        differe: local !== distant,
      };
    });
}
