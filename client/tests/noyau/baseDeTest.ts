import 'fake-indexeddb/auto';
import { IDBFactory } from 'fake-indexeddb';
import { fermerBaseDeDonnees, ouvrirBaseDeDonnees } from '../../src/noyau/baseDeDonnees';

let fabriqueCourante = new IDBFactory();

/** Chaque test part d'une base vierge, indépendante des autres. */
export async function baseVierge(): Promise<IDBDatabase> {
  await fermerBaseDeDonnees();
  fabriqueCourante = new IDBFactory();
  return ouvrirBaseDeDonnees(fabriqueCourante);
}

/** La même base par une nouvelle connexion : les valeurs tenues en mémoire repartent du stockage. */
export async function rouvrirBase(): Promise<IDBDatabase> {
  await fermerBaseDeDonnees();
  return ouvrirBaseDeDonnees(fabriqueCourante);
}

/** Accès direct au store, hors des opérations du noyau, pour falsifier ou inspecter. */
export function dansStore<T>(
  base: IDBDatabase,
  store: string,
  travail: (magasin: IDBObjectStore) => IDBRequest<T>,
): Promise<T> {
  return new Promise((resolve, reject) => {
    const transaction = base.transaction(store, 'readwrite');
    const demande = travail(transaction.objectStore(store));
    transaction.oncomplete = () => resolve(demande.result);
    transaction.onerror = () => reject(transaction.error);
  });
}
