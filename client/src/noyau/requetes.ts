/** Passerelles entre les requêtes IndexedDB et les promesses. */

export function requete<T>(demande: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    demande.onsuccess = () => resolve(demande.result);
    demande.onerror = () => reject(demande.error ?? new Error('Requête IndexedDB en échec'));
  });
}

/** Résolue à la validation de la transaction, rejetée si elle échoue ou est annulée. */
export function finTransaction(transaction: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () =>
      reject(transaction.error ?? new Error('Transaction IndexedDB en échec'));
    transaction.onabort = () =>
      reject(transaction.error ?? new Error('Transaction IndexedDB annulée'));
  });
}
