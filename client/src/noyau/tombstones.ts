import { dansTransaction } from './baseDeDonnees';
import { MemoireTransactionnelle } from './memoireTransactionnelle';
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
 * Réécrire des fiches sous ces ids les rend de nouveau vivantes partout où la liste voyage.
 * Dans une transaction préparée, l'écriture éventuelle (une seule pour tous les ids) part sans
 * attente.
 */
export function leverTombstonesPrepare(
  transaction: IDBTransaction,
  table: string,
  ids: readonly string[],
): Promise<void> {
  const liste = listeTombstones.valeurDans(transaction);
  const leves = new Set(ids);
  const gardes = liste.filter((t) => !(t.table === table && leves.has(t.id)));
  if (gardes.length === liste.length) return Promise.resolve();
  return ecrireTombstonesDans(transaction, gardes);
}

export async function leverTombstoneDans(
  transaction: IDBTransaction,
  table: string,
  id: string,
): Promise<void> {
  await preparerTombstones(transaction);
  await leverTombstonesPrepare(transaction, table, [id]);
}

export function lireTombstones(): Promise<Tombstone[]> {
  return dansTransaction('meta', 'readonly', lireTombstonesDans);
}
