import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex, utf8ToBytes } from '@noble/hashes/utils.js';
import { dansTransaction } from './baseDeDonnees';
import { instantIso, nouvelIdentifiant } from './identifiants';
import { requete } from './requetes';

export interface EntreeJournal {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
}

export type ResultatVerification =
  { intact: true; total: number } | { intact: false; total: number; anomalieIndex: number };

export const STORE_JOURNAL = 'journal';
export const INDEX_CHAINE = 'horodatage';
export const HASH_ORIGINE = '0'.repeat(64);

/**
 * SHA-256 synchrone : une empreinte asynchrone (WebCrypto) laisserait la transaction
 * de l'appelant se valider avant l'ajout de l'entrée.
 */
export function empreinteSha256(texte: string): string {
  return bytesToHex(sha256(utf8ToBytes(texte)));
}

type ChampsChaines = Pick<
  EntreeJournal,
  'hash_precedent' | 'horodatage' | 'utilisateur' | 'action' | 'cible' | 'details'
>;

export function texteChaine(entree: ChampsChaines): string {
  return [
    entree.hash_precedent,
    entree.horodatage,
    entree.utilisateur,
    entree.action,
    entree.cible,
    entree.details,
  ]
    .map(String)
    .join('|');
}

/**
 * L'ordre de la chaîne est celui des horodatages : une entrée écrite dans la même
 * milliseconde que la précédente (ou après un recul de l'horloge) prend la milliseconde
 * suivante, sinon l'index les départagerait au hasard de leurs identifiants.
 */
function horodatageApres(precedente: EntreeJournal | undefined): string {
  const maintenant = Date.now();
  const dernier = precedente ? Date.parse(precedente.horodatage) : Number.NaN;
  return instantIso(Number.isNaN(dernier) ? maintenant : Math.max(maintenant, dernier + 1));
}

async function derniereEntree(transaction: IDBTransaction): Promise<EntreeJournal | undefined> {
  const index = transaction.objectStore(STORE_JOURNAL).index(INDEX_CHAINE);
  const curseur = await requete(index.openCursor(null, 'prev'));
  return curseur ? (curseur.value as EntreeJournal) : undefined;
}

async function ajouterEntree(
  transaction: IDBTransaction,
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): Promise<EntreeJournal> {
  const precedente = await derniereEntree(transaction);
  const champs: ChampsChaines = {
    hash_precedent: precedente ? precedente.hash_courant : HASH_ORIGINE,
    horodatage: horodatageApres(precedente),
    utilisateur,
    action,
    cible,
    details,
  };
  const entree: EntreeJournal = {
    id: nouvelIdentifiant(),
    ...champs,
    hash_courant: empreinteSha256(texteChaine(champs)),
  };
  await requete(transaction.objectStore(STORE_JOURNAL).add(entree));
  return entree;
}

// Deux ajouts dans une même transaction liraient la même dernière entrée : on les enchaîne.
// Entre transactions distinctes, IndexedDB sérialise déjà les écritures sur le journal.
const ajoutsEnCours = new WeakMap<IDBTransaction, Promise<unknown>>();

/**
 * Ajoute une entrée chaînée. Dans la transaction de l'appelant (qui doit couvrir le journal
 * en écriture) pour valider l'acte et son entrée ensemble, ou seule sinon.
 */
export function ecrireJournal(
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
  transaction?: IDBTransaction,
): Promise<EntreeJournal> {
  if (!transaction) {
    return dansTransaction(STORE_JOURNAL, 'readwrite', (t) =>
      ecrireJournal(utilisateur, action, cible, details, t),
    );
  }
  const avant = ajoutsEnCours.get(transaction) ?? Promise.resolve();
  const ajout = avant.then(() => ajouterEntree(transaction, utilisateur, action, cible, details));
  ajoutsEnCours.set(
    transaction,
    ajout.catch(() => undefined),
  );
  return ajout;
}

/** Parcourt toute la chaîne et signale la première entrée qui ne s'y raccroche pas. */
export async function verifierJournal(): Promise<ResultatVerification> {
  const entrees = await dansTransaction(STORE_JOURNAL, 'readonly', (t) =>
    requete(
      t.objectStore(STORE_JOURNAL).index(INDEX_CHAINE).getAll() as IDBRequest<EntreeJournal[]>,
    ),
  );
  let attendu = HASH_ORIGINE;
  for (let position = 0; position < entrees.length; position++) {
    const entree = entrees[position];
    if (
      entree.hash_precedent !== attendu ||
      empreinteSha256(texteChaine(entree)) !== entree.hash_courant
    ) {
      return { intact: false, total: entrees.length, anomalieIndex: position };
    }
    attendu = entree.hash_courant;
  }
  return { intact: true, total: entrees.length };
}

/** Les entrées les plus récentes, de la plus récente à la plus ancienne. */
export function dernieresEntreesJournal(nombre: number): Promise<EntreeJournal[]> {
  return dansTransaction(STORE_JOURNAL, 'readonly', async (t) => {
    const entrees: EntreeJournal[] = [];
    if (nombre <= 0) return entrees;
    const demande = t.objectStore(STORE_JOURNAL).index(INDEX_CHAINE).openCursor(null, 'prev');
    return new Promise<EntreeJournal[]>((resolve, reject) => {
      demande.onerror = () => reject(demande.error);
      demande.onsuccess = () => {
        const curseur = demande.result;
        if (!curseur) return resolve(entrees);
        entrees.push(curseur.value as EntreeJournal);
        if (entrees.length >= nombre) return resolve(entrees);
        curseur.continue();
      };
    });
  });
}
