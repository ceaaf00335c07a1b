import { dansTransaction } from './baseDeDonnees';
import { catalogueModules, tablesModules } from './catalogueModules';
import { ecrireJournal, STORES_ECRITURE_JOURNAL } from './journal';
import { requete } from './requetes';
import { CLE_STRUCTURE } from './structure';
import { ecrireValeurDans } from './valeursCle';

export interface ResultatRestauration {
  tablesRestaurees: number;
  lignesRestaurees: number;
  structure?: Record<string, unknown>;
}

function estObjet(valeur: unknown): valeur is Record<string, unknown> {
  return valeur !== null && typeof valeur === 'object' && !Array.isArray(valeur);
}

/** Tables de la sauvegarde à remplacer, refusées en bloc si une seule fiche est illisible. */
function tablesValidees(sauvegarde: unknown): [string, Record<string, unknown>[]][] {
  if (!estObjet(sauvegarde)) throw new Error('Sauvegarde illisible : contenu inattendu.');
  const tables: [string, Record<string, unknown>[]][] = [];
  for (const module of catalogueModules) {
    const fiches: unknown = sauvegarde[module.table];
    if (!Array.isArray(fiches)) continue;
    fiches.forEach((fiche: unknown, position) => {
      if (!estObjet(fiche) || typeof fiche.id !== 'string' || fiche.id === '')
        throw new Error(
          `Sauvegarde illisible : la fiche n° ${position + 1} de « ${module.nom} » n’a pas d’identifiant. Rien n’a été restauré.`,
        );
    });
    tables.push([module.table, fiches as Record<string, unknown>[]]);
  }
  return tables;
}

/**
 * Remplace les tables présentes dans la sauvegarde déchiffrée, telles quelles. Tout est vérifié
 * avant d'écrire, puis tables, structure et entrée du journal sont validées ensemble : une
 * sauvegarde abîmée ne laisse jamais une base à moitié restaurée. Comptes, journal existant,
 * valeurs internes et formation ne sont jamais touchés.
 */
export async function restaurerSauvegarde(
  sauvegarde: Record<string, unknown>,
  utilisateur: string,
): Promise<ResultatRestauration> {
  const tables = tablesValidees(sauvegarde);
  const lignes = tables.reduce((total, [, fiches]) => total + fiches.length, 0);
  const structure = estObjet(sauvegarde.structure) ? sauvegarde.structure : undefined;
  await dansTransaction(
    [...tablesModules, 'parametres', ...STORES_ECRITURE_JOURNAL],
    'readwrite',
    async (t) => {
      for (const [table, fiches] of tables) {
        const store = t.objectStore(table);
        await requete(store.clear());
        await Promise.all(fiches.map((fiche) => requete(store.put(fiche))));
      }
      if (structure) await ecrireValeurDans(t, 'parametres', CLE_STRUCTURE, structure);
      await ecrireJournal(
        utilisateur,
        'RESTAURATION_SAUVEGARDE',
        'base_locale',
        `tables=${tables.length};lignes=${lignes}`,
        t,
      );
    },
  );
  return structure
    ? { tablesRestaurees: tables.length, lignesRestaurees: lignes, structure }
    : { tablesRestaurees: tables.length, lignesRestaurees: lignes };
}
