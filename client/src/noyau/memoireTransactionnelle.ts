/**
 * Copie en mémoire d'une valeur stockée, pour écrire sans la relire à chaque transaction.
 * Une valeur écrite vaut d'abord pour sa seule transaction, puis pour toutes une fois celle-ci
 * validée ; si elle est annulée, elle ne vaut pour personne et le prochain lecteur relit la base.
 * Seules les transactions qui couvrent le store de la valeur s'en servent : IndexedDB les
 * exécute l'une après l'autre. Une copie par connexion : rouvrir la base repart du stockage.
 */
import { surValidationEcriture, transactionDemarree, transactionValidee } from './requetes';

interface Copie<T> {
  valeur: T;
  /** Transaction qui a écrit la valeur ; null pour une valeur lue dans la base. */
  ecrivain: IDBTransaction | null;
}

export class MemoireTransactionnelle<T> {
  private readonly copies = new WeakMap<IDBDatabase, Copie<T>>();
  private readonly chargements = new WeakMap<IDBTransaction, Promise<void>>();

  /**
   * `storeSurveille` : une copie que d'autres écrivains du store peuvent rendre fausse. Toute
   * écriture validée sur ce store qui ne l'a pas tenue à jour par `ecrire` la fait oublier.
   */
  constructor(
    private readonly lecture: (transaction: IDBTransaction) => Promise<T>,
    storeSurveille?: string,
  ) {
    if (storeSurveille === undefined) return;
    surValidationEcriture((transaction) => {
      if (!transaction.objectStoreNames.contains(storeSurveille)) return;
      if (this.copies.get(transaction.db)?.ecrivain !== transaction) {
        this.copies.delete(transaction.db);
      }
    });
  }

  /**
   * La valeur connue de cette transaction, ou undefined s'il faut la relire dans la base.
   * Une transaction qui n'a encore rien exécuté peut attendre des écrivains créés avant elle,
   * que la copie ne reflète pas encore.
   */
  lire(transaction: IDBTransaction): T | undefined {
    const copie = this.copies.get(transaction.db);
    if (!copie || !transactionDemarree(transaction)) return undefined;
    const ecrivain = copie.ecrivain;
    if (ecrivain !== null && ecrivain !== transaction && !transactionValidee(ecrivain)) {
      return undefined;
    }
    return copie.valeur;
  }

  /**
   * Rend la valeur connue de la transaction, en la lisant une seule fois dans la base au
   * besoin. Après l'attente, relire par `valeurDans` juste avant d'écrire : un autre appel dans
   * la même transaction a pu la faire avancer.
   */
  async preparer(transaction: IDBTransaction): Promise<void> {
    if (this.lire(transaction) !== undefined) return;
    let chargement = this.chargements.get(transaction);
    if (!chargement) {
      chargement = this.lecture(transaction).then((valeur) => this.retenir(transaction, valeur));
      this.chargements.set(transaction, chargement);
    }
    await chargement;
  }

  /** Valeur d'une transaction préparée. */
  valeurDans(transaction: IDBTransaction): T {
    const valeur = this.lire(transaction);
    if (valeur === undefined) throw new Error('Valeur interne non chargée dans la transaction');
    return valeur;
  }

  /** Valeur que la transaction vient de demander d'écrire. */
  ecrire(transaction: IDBTransaction, valeur: T): void {
    this.copies.set(transaction.db, { valeur, ecrivain: transaction });
  }

  /**
   * Valeur lue dans la base : l'état validé, puisqu'une autre transaction sur ce store a fini
   * avant que celle-ci ne lise (même si sa fin n'est pas encore annoncée). Les écritures de la
   * transaction elle-même restent.
   */
  private retenir(transaction: IDBTransaction, valeur: T): void {
    if (this.copies.get(transaction.db)?.ecrivain === transaction) return;
    this.copies.set(transaction.db, { valeur, ecrivain: null });
  }
}
