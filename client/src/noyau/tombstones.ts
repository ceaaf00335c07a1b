import { dansTransaction } from './baseDeDonnees';
import { estTableModule } from './catalogueModules';
import { ecrireJournal } from './journal';
import { MemoireTransactionnelle } from './memoireTransactionnelle';
import { requete } from './requetes';
import { ecrireValeurDans, lireValeurDans } from './valeursCle';

export interface Tombstone {
  table: string;
  id: string;
  deleted_at: string;
  deleted_by: string;
}

export const CLE_TOMBSTONES = 'tombstones_sync';
export const MAX_TOMBSTONES = 2000;

const cleTombstone = (t: Pick<Tombstone, 'table' | 'id'>): string => `${t.table}|${t.id}`;

/**
 * Fusion ordonnée : une paire déjà présente est remplacée sur place, une nouvelle va à la fin,
 * puis seules les dernières entrées sont gardées.
 */
export function fusionnerListes(
  stockee: readonly Tombstone[],
  recues: readonly Tombstone[],
): Tombstone[] {
  const parCle = new Map<string, Tombstone>();
  for (const t of stockee) parCle.set(cleTombstone(t), t);
  for (const t of recues) parCle.set(cleTombstone(t), t);
  return [...parCle.values()].slice(-MAX_TOMBSTONES);
}

async function lireListeStockee(transaction: IDBTransaction): Promise<readonly Tombstone[]> {
  const valeur = await lireValeurDans(transaction, 'meta', CLE_TOMBSTONES);
  return Array.isArray(valeur) ? (valeur as Tombstone[]) : [];
}

// Tenue en mémoire : un upsert sait sans lecture s'il doit lever un tombstone. La liste n'est
// jamais modifiée sur place, chaque écriture en pose une nouvelle.
const listeTombstones = new MemoireTransactionnelle<readonly Tombstone[]>(lireListeStockee);

export async function lireTombstonesDans(transaction: IDBTransaction): Promise<Tombstone[]> {
  await listeTombstones.preparer(transaction);
  return [...listeTombstones.valeurDans(transaction)];
}

export function ecrireTombstonesDans(
  transaction: IDBTransaction,
  liste: readonly Tombstone[],
): Promise<void> {
  const copie = [...liste];
  const ecriture = ecrireValeurDans(transaction, 'meta', CLE_TOMBSTONES, copie);
  listeTombstones.ecrire(transaction, copie);
  return ecriture;
}

/** Charge au besoin la liste, pour qu'une levée qui suit parte sans attendre. */
export function preparerTombstones(transaction: IDBTransaction): Promise<void> {
  return listeTombstones.preparer(transaction);
}

/**
 * Réécrire une fiche sous cet id la rend de nouveau vivante partout où la liste voyage.
 * Dans une transaction préparée, l'écriture éventuelle part sans attente.
 */
export function leverTombstonePrepare(
  transaction: IDBTransaction,
  table: string,
  id: string,
): Promise<void> {
  const liste = listeTombstones.valeurDans(transaction);
  if (!liste.some((t) => t.table === table && t.id === id)) return Promise.resolve();
  return ecrireTombstonesDans(
    transaction,
    liste.filter((t) => !(t.table === table && t.id === id)),
  );
}

export async function leverTombstoneDans(
  transaction: IDBTransaction,
  table: string,
  id: string,
): Promise<void> {
  await preparerTombstones(transaction);
  await leverTombstonePrepare(transaction, table, id);
}

export function lireTombstones(): Promise<Tombstone[]> {
  return dansTransaction('meta', 'readonly', lireTombstonesDans);
}

export function fusionnerTombstones(recues: readonly Tombstone[]): Promise<Tombstone[]> {
  return dansTransaction('meta', 'readwrite', async (t) => {
    const fusion = fusionnerListes(await lireTombstonesDans(t), recues);
    await ecrireTombstonesDans(t, fusion);
    return fusion;
  });
}

/** Supprime les fiches locales visées par des suppressions venues d'un autre appareil. */
export async function appliquerTombstones(
  recues: readonly Tombstone[],
  utilisateur: string,
): Promise<number> {
  if (recues.length === 0) return 0;
  let supprimees = 0;
  for (const tombstone of recues) {
    if (!estTableModule(tombstone.table) || !tombstone.id) continue;
    const existait = await dansTransaction(tombstone.table, 'readwrite', async (t) => {
      const store = t.objectStore(tombstone.table);
      if ((await requete(store.getKey(tombstone.id))) === undefined) return false;
      await requete(store.delete(tombstone.id));
      return true;
    });
    if (existait) supprimees++;
  }
  await fusionnerTombstones(recues);
  if (supprimees > 0)
    await ecrireJournal(utilisateur, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${supprimees}`);
  return supprimees;
}
