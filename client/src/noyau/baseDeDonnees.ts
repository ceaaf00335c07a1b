import { catalogueModules } from './catalogueModules';
import { infosApplication } from './infosApplication';
import { finTransaction, requete, suivreTransaction } from './requetes';

/**
 * Version 3 : seuls restent les index que lit une requête (l'ordre des modifications des tables
 * de modules, la chaîne du journal). WebKit réécrit une fiche d'un store indexé en un temps qui
 * croît avec le store et ses index : chacun coûtait à chaque enregistrement.
 */
export const VERSION_SCHEMA = 3;

export const INDEX_MODIFICATION = 'modifie_le';
/** Ordre de la chaîne du journal. */
export const INDEX_CHAINE = 'horodatage';

/** Un identifiant de paquet contient des points : seuls lettres et chiffres ASCII restent. */
export const nomBaseDeDonnees = `tandik_${infosApplication.identifiantPaquet.replace(/[^A-Za-z0-9]/g, '_')}`;

export interface SchemaStore {
  nom: string;
  cle: string;
  index: readonly string[];
}

export const schemaBase: readonly SchemaStore[] = [
  { nom: 'comptes', cle: 'id', index: [] },
  { nom: 'parametres', cle: 'cle', index: [] },
  { nom: 'journal', cle: 'id', index: [INDEX_CHAINE] },
  { nom: 'meta', cle: 'cle', index: [] },
  { nom: 'formation', cle: 'id', index: [] },
  ...catalogueModules.map((module) => ({
    nom: module.table,
    cle: 'id',
    index: [INDEX_MODIFICATION],
  })),
];

let baseOuverte: Promise<IDBDatabase> | null = null;

/**
 * Met une base de toute version précédente au schéma : crée ce qui manque (stores, puis index),
 * retire les index qu'aucune requête ne lit ; les données restent.
 */
function completerSchema(base: IDBDatabase, mise: IDBTransaction): void {
  for (const store of schemaBase) {
    const magasin = base.objectStoreNames.contains(store.nom)
      ? mise.objectStore(store.nom)
      : base.createObjectStore(store.nom, { keyPath: store.cle });
    for (const index of [...magasin.indexNames]) {
      if (!store.index.includes(index)) magasin.deleteIndex(index);
    }
    for (const index of store.index) {
      if (!magasin.indexNames.contains(index)) magasin.createIndex(index, index, { unique: false });
    }
  }
}

/**
 * Ouvre la base une fois pour toute la vie de la page ; les appels suivants réutilisent
 * la même connexion. La fabrique se choisit pour les tests et les mesures.
 */
export function ouvrirBaseDeDonnees(fabrique?: IDBFactory): Promise<IDBDatabase> {
  if (baseOuverte) return baseOuverte;
  const source = fabrique ?? globalThis.indexedDB;
  const ouverture = new Promise<IDBDatabase>((resolve, reject) => {
    const demande = source.open(nomBaseDeDonnees, VERSION_SCHEMA);
    demande.onupgradeneeded = () => {
      if (demande.transaction) completerSchema(demande.result, demande.transaction);
    };
    demande.onsuccess = () => resolve(demande.result);
    demande.onerror = () => reject(demande.error ?? new Error('Ouverture de la base impossible'));
  });
  baseOuverte = ouverture;
  // Un échec ne doit pas rester en cache : un nouvel essai rouvrira.
  ouverture.catch(() => {
    if (baseOuverte === ouverture) baseOuverte = null;
  });
  return ouverture;
}

/** Ferme la connexion courante ; la prochaine opération rouvrira la base. */
export async function fermerBaseDeDonnees(): Promise<void> {
  const ouverture = baseOuverte;
  baseOuverte = null;
  if (ouverture) (await ouverture).close();
}

/**
 * Exécute un travail dans une transaction et ne rend la main qu'après sa validation.
 * Toute transaction de l'application naît ici : la mémoire des valeurs stockées en dépend.
 * Le travail ne doit attendre que des requêtes IndexedDB, sans quoi la transaction se
 * validerait en cours de route ; toute erreur annule l'ensemble.
 */
export async function dansTransaction<T>(
  stores: string | string[],
  mode: IDBTransactionMode,
  travail: (transaction: IDBTransaction) => Promise<T>,
): Promise<T> {
  const base = await ouvrirBaseDeDonnees();
  const transaction = base.transaction(stores, mode);
  suivreTransaction(transaction);
  const validation = finTransaction(transaction);
  try {
    const resultat = await travail(transaction);
    await validation;
    return resultat;
  } catch (erreur) {
    validation.catch(() => undefined);
    try {
      transaction.abort();
    } catch {
      // Déjà validée ou déjà annulée par l'échec d'une requête.
    }
    throw erreur;
  }
}

/** Lit tout un store (les lecteurs filtrent et trient en mémoire). */
export function lireStore<T>(store: string): Promise<T[]> {
  return dansTransaction(store, 'readonly', (t) =>
    requete(t.objectStore(store).getAll() as IDBRequest<T[]>),
  );
}

/** Taille d'une tranche : assez grosse pour lire vite, assez petite pour ne rien bloquer. */
const TRANCHE_LECTURE = 2000;

/**
 * Lit tout un store par tranches, chacune dans sa transaction : entre deux tranches, la page
 * répond et une lecture plus pressée (premières fiches d'un écran) passe. Chaque fiche est lue
 * une fois, dans l'état où la trouve sa tranche.
 */
export async function lireStoreParTranches<T>(store: string): Promise<T[]> {
  const lues: T[] = [];
  let apres: IDBValidKey | undefined;
  for (;;) {
    const plage = apres === undefined ? null : IDBKeyRange.lowerBound(apres, true);
    const [valeurs, cles] = await dansTransaction(store, 'readonly', (t) => {
      const magasin = t.objectStore(store);
      return Promise.all([
        requete(magasin.getAll(plage, TRANCHE_LECTURE) as IDBRequest<T[]>),
        requete(magasin.getAllKeys(plage, TRANCHE_LECTURE)),
      ]);
    });
    lues.push(...valeurs);
    if (cles.length < TRANCHE_LECTURE) return lues;
    apres = cles[cles.length - 1];
  }
}
