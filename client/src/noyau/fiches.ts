import { dansTransaction, lireStore, lireStoreParTranches } from './baseDeDonnees';
import { definitionDeTable, tablesModules } from './catalogueModules';
import { instantIso } from './identifiants';
import { ecrireJournal } from './journal';
import type { Fiche } from './fiche';
import { enregistrerLot } from './lotFiches';
import { requete } from './requetes';
import {
  ecrireTombstonesDans,
  fusionnerListes,
  lireTombstonesDans,
  type Tombstone,
} from './tombstones';

// Le type reste importable d'ici : la forme d'une fiche accompagne ses opérations.

/**
 * Création ou modification d'une fiche, idempotente sur op_uuid : un lot d'une fiche. La fiche,
 * la levée de son tombstone et l'entrée du journal sont validées ensemble ou pas du tout.
 */
export async function enregistrerFiche(
  table: string,
  donnees: Record<string, unknown>,
  utilisateur: string,
  formation = false,
): Promise<Fiche> {
  const [fiche] = await enregistrerLot(table, [donnees], utilisateur, formation);
  return fiche;
}

/**
 * Suppression définitive d'un lot, marquée par un tombstone par fiche et une seule entrée.
 * Seules les fiches présentes comptent : un id inconnu ne laisse ni tombstone ni trace.
 */
export async function supprimerFiches(
  table: string,
  ids: readonly string[],
  utilisateur: string,
): Promise<number> {
  definitionDeTable(table);
  if (ids.length === 0) return 0;
  const maintenant = instantIso();
  return dansTransaction([table, 'journal', 'meta'], 'readwrite', async (t) => {
    const store = t.objectStore(table);
    const demandes = [...new Set(ids)];
    const cles = await Promise.all(demandes.map((id) => requete(store.getKey(id))));
    const existantes = demandes.filter((_, position) => cles[position] !== undefined);
    if (existantes.length === 0) return 0;
    await Promise.all(existantes.map((id) => requete(store.delete(id))));
    const nouveaux: Tombstone[] = existantes.map((id) => ({
      table,
      id,
      deleted_at: maintenant,
      deleted_by: utilisateur,
    }));
    await ecrireTombstonesDans(t, fusionnerListes(await lireTombstonesDans(t), nouveaux));
    await ecrireJournal(utilisateur, 'SUPPRESSION_GROUPEE', table, `nb=${existantes.length}`, t);
    return existantes.length;
  });
}

/** Toutes les fiches d'une table, entraînement compris. */
export function lireFiches(table: string): Promise<Fiche[]> {
  definitionDeTable(table);
  return lireStore<Fiche>(table);
}

/** Vue de l'espace de travail : le mode courant seulement, la plus récemment modifiée d'abord. */
export async function lireFichesDuMode(table: string, formation: boolean): Promise<Fiche[]> {
  const fiches = await lireFiches(table);
  return fiches
    .filter((fiche) => (fiche.est_formation === true) === formation)
    .sort((a, b) => (a.modifie_le < b.modifie_le ? 1 : a.modifie_le > b.modifie_le ? -1 : 0));
}

/** Fiches réelles (hors entraînement) : compteurs, partage Wi-Fi, paquets de synchronisation. */
export async function lireFichesOperationnelles(table: string): Promise<Fiche[]> {
  const fiches = await lireFiches(table);
  return fiches.filter((fiche) => fiche.est_formation !== true);
}

/** Toutes les tables de modules, entraînement compris, lues par tranches. */
export async function lireToutesLesTables(): Promise<Record<string, Fiche[]>> {
  const tables: Record<string, Fiche[]> = {};
  for (const table of tablesModules) tables[table] = await lireStoreParTranches<Fiche>(table);
  return tables;
}
