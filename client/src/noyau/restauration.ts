import { dansTransaction } from './baseDeDonnees';
import { catalogueModules } from './catalogueModules';
import { ecrireJournal } from './journal';
import { requete } from './requetes';
import { CLE_STRUCTURE } from './structure';
import { ecrireValeur } from './valeursCle';

export interface ResultatRestauration {
  tablesRestaurees: number;
  lignesRestaurees: number;
  structure?: Record<string, unknown>;
}

/**
 * Remplace les tables présentes dans la sauvegarde déchiffrée, telles quelles. Comptes,
 * journal, valeurs internes et formation ne sont jamais touchés.
 */
export async function restaurerSauvegarde(
  sauvegarde: Record<string, unknown>,
  utilisateur: string,
): Promise<ResultatRestauration> {
  let tables = 0;
  let lignes = 0;
  for (const module of catalogueModules) {
    const fiches = sauvegarde[module.table];
    if (!Array.isArray(fiches)) continue;
    await dansTransaction(module.table, 'readwrite', async (t) => {
      const store = t.objectStore(module.table);
      await requete(store.clear());
      await Promise.all(fiches.map((fiche) => requete(store.put(fiche))));
    });
    tables++;
    lignes += fiches.length;
  }
  const structure =
    sauvegarde.structure !== null && typeof sauvegarde.structure === 'object'
      ? (sauvegarde.structure as Record<string, unknown>)
      : undefined;
  if (structure) await ecrireValeur('parametres', CLE_STRUCTURE, structure);
  await ecrireJournal(
    utilisateur,
    'RESTAURATION_SAUVEGARDE',
    'base_locale',
    `tables=${tables};lignes=${lignes}`,
  );
  return structure
    ? { tablesRestaurees: tables, lignesRestaurees: lignes, structure }
    : { tablesRestaurees: tables, lignesRestaurees: lignes };
}
