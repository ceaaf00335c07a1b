import { dansTransaction } from './baseDeDonnees';
import { requete } from './requetes';

/** Stores tenus sous la forme {cle, valeur}. */
export type StoreCleValeur = 'meta' | 'parametres';

export interface EnregistrementCleValeur {
  cle: string;
  valeur: unknown;
}

export async function lireValeurDans(
  transaction: IDBTransaction,
  store: StoreCleValeur,
  cle: string,
): Promise<unknown> {
  const enregistrement = (await requete(transaction.objectStore(store).get(cle))) as
    EnregistrementCleValeur | undefined;
  return enregistrement?.valeur;
}

export async function ecrireValeurDans(
  transaction: IDBTransaction,
  store: StoreCleValeur,
  cle: string,
  valeur: unknown,
): Promise<void> {
  await requete(transaction.objectStore(store).put({ cle, valeur }));
}

export function lireValeur(store: StoreCleValeur, cle: string): Promise<unknown> {
  return dansTransaction(store, 'readonly', (t) => lireValeurDans(t, store, cle));
}

export function ecrireValeur(store: StoreCleValeur, cle: string, valeur: unknown): Promise<void> {
  return dansTransaction(store, 'readwrite', (t) => ecrireValeurDans(t, store, cle, valeur));
}
