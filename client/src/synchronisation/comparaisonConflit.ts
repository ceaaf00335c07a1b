/**
 * Lignes du tableau de comparaison d'un conflit : champs métier seulement, libellés du catalogue,
 * valeurs écrites comme dans la liste du module.
 */
import { nomFicheModule } from '../espace/nomFicheModule';
import { valeurAffichee } from '../commun/valeurCellule';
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

const moduleDeTable = (table: string) => catalogueModules.find((m) => m.table === table);

export function nomModuleDeTable(table: string): string {
  return moduleDeTable(table)?.nom ?? table;
}

/** La fiche nommée comme dans son module ; le début de l'identifiant quand elle n'a pas de nom. */
export function nomFicheConflit(conflit: ConflitSync): string {
  const module = moduleDeTable(conflit.table);
  const nom = module
    ? nomFicheModule(module, conflit.local) || nomFicheModule(module, conflit.distant)
    : '';
  return nom || conflit.id.slice(0, 12);
}

export function versionsConflit(conflit: ConflitSync): { locale: number; distante: number } {
  return { locale: versionLue(conflit.local), distante: versionLue(conflit.distant) };
}

export function lignesComparaison(conflit: ConflitSync, devise: string): LigneComparaison[] {
  const module = moduleDeTable(conflit.table);
  const cles = [...new Set([...Object.keys(conflit.local), ...Object.keys(conflit.distant)])];
  return cles
    .filter((cle) => !SYSTEME.has(cle))
    .map((cle) => {
      const champ = module?.champs.find((c) => c.cle === cle);
      const affiche = (valeur: unknown) =>
        champ && valeur !== undefined && valeur !== null
          ? valeurAffichee(champ, valeur, devise)
          : texte(valeur);
      return {
        cle,
        libelle: champ?.libelle ?? cle,
        local: affiche(conflit.local[cle]),
        distant: affiche(conflit.distant[cle]),
        // Comparées brutes : deux valeurs distinctes ne se confondent pas une fois écrites.
        differe: texte(conflit.local[cle]) !== texte(conflit.distant[cle]),
      };
    });
}
