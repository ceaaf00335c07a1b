/** Passerelles entre les requêtes IndexedDB et les promesses. */

const transactionsDemarrees = new WeakSet<IDBTransaction>();
const transactionsValidees = new WeakSet<IDBTransaction>();
const ecrituresOuvertes = new Set<IDBTransaction>();
const ecouteursValidation: ((transaction: IDBTransaction) => void)[] = [];

/**
 * Vrai dès qu'une requête de la transaction a abouti, ou dès sa création si aucune écriture
 * n'était alors ouverte : les transactions créées avant elle sur les mêmes stores en écriture
 * sont terminées.
 */
export function transactionDemarree(transaction: IDBTransaction): boolean {
  return transactionsDemarrees.has(transaction);
}

/** Vrai dès la validation d'une transaction suivie, avant que quiconque l'attende ne reprenne. */
export function transactionValidee(transaction: IDBTransaction): boolean {
  return transactionsValidees.has(transaction);
}

/**
 * Appelé à la validation de chaque écriture suivie, avant que quiconque l'attende ne reprenne :
 * une copie en mémoire que l'écriture n'a pas tenue à jour peut être oubliée à temps.
 */
export function surValidationEcriture(ecouteur: (transaction: IDBTransaction) => void): void {
  ecouteursValidation.push(ecouteur);
}

/**
 * À appeler à la création de toute transaction de l'application, avant tout autre écouteur :
 * ceux qui attendent sa fin reprennent dans la foulée de leur écouteur, avant les suivants.
 * Sans écriture encore ouverte, rien ne peut passer avant elle : elle compte comme démarrée
 * sans attendre une réponse.
 */
export function suivreTransaction(transaction: IDBTransaction): void {
  if (ecrituresOuvertes.size === 0) transactionsDemarrees.add(transaction);
  if (transaction.mode === 'readonly') return;
  ecrituresOuvertes.add(transaction);
  transaction.addEventListener('complete', () => {
    transactionsValidees.add(transaction);
    ecrituresOuvertes.delete(transaction);
    for (const ecouteur of ecouteursValidation) ecouteur(transaction);
  });
  transaction.addEventListener('abort', () => ecrituresOuvertes.delete(transaction));
}

export function requete<T>(demande: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    demande.onsuccess = () => {
      if (demande.transaction) transactionsDemarrees.add(demande.transaction);
      resolve(demande.result);
    };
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

/**
 * Demande la validation dès que les requêtes déjà émises sont rangées, sans attendre que la
 * page ait traité leurs réponses : un aller-retour de moins par transaction. Aucune requête ne
 * peut plus suivre ; un échec de l'une d'elles annule encore toute la transaction.
 */
export function validerDesQuePossible(transaction: IDBTransaction): void {
  // Moteurs antérieurs à commit() : la validation automatique suit, un peu plus tard.
  if (typeof transaction.commit === 'function') transaction.commit();
}
