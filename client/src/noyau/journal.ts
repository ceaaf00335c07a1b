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
  /** Format du texte chaîné ; absent des entrées écrites avant le format sans ambiguïté. */
  version_chaine?: number;
}

export type ResultatVerification =
  | { intact: true; total: number }
  | {
      intact: false;
      total: number;
      anomalieIndex: number;
      /** Présent quand des entrées manquent en fin de journal : le nombre attendu. */
      entreesAttendues?: number;
    };

export const STORE_JOURNAL = 'journal';
export const INDEX_CHAINE = 'horodatage';
export const HASH_ORIGINE = '0'.repeat(64);
export const VERSION_CHAINE = 2;

/**
 * Ancre de fin de chaîne : sans elle, retirer les dernières entrées laisserait une chaîne
 * intacte. Rangée dans le store du journal (toute transaction qui écrit une entrée écrit aussi
 * l'ancre), sans horodatage, donc hors de l'index qui donne l'ordre de la chaîne.
 */
interface AncreJournal {
  id: typeof CLE_ANCRE;
  total: number;
  dernier_hash: string;
}

const CLE_ANCRE = 'ancre_chaine';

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
> &
  Partial<Pick<EntreeJournal, 'id' | 'version_chaine'>>;

/**
 * Texte haché d'une entrée. L'ancien format joint les champs par « | » sans échappement
 * (un « | » déplacé d'un champ à l'autre garde l'empreinte) et ignore l'identifiant ; il ne
 * sert plus qu'à vérifier les journaux existants. Le format 2 encode en JSON la version,
 * l'identifiant et chaque champ.
 */
export function texteChaine(entree: ChampsChaines): string {
  const champs = [
    entree.hash_precedent,
    entree.horodatage,
    entree.utilisateur,
    entree.action,
    entree.cible,
    entree.details,
  ];
  if (entree.version_chaine === undefined) return champs.map(String).join('|');
  return JSON.stringify([entree.version_chaine, entree.id, ...champs]);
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

function lireAncre(transaction: IDBTransaction): Promise<AncreJournal | undefined> {
  return requete(transaction.objectStore(STORE_JOURNAL).get(CLE_ANCRE)) as Promise<
    AncreJournal | undefined
  >;
}

/** Entrées déjà chaînées : l'ancre les compte ; un journal plus ancien qu'elle est compté. */
async function totalAvantAjout(transaction: IDBTransaction): Promise<number> {
  const ancre = await lireAncre(transaction);
  if (ancre) return ancre.total;
  return requete(transaction.objectStore(STORE_JOURNAL).index(INDEX_CHAINE).count());
}

async function ajouterEntree(
  transaction: IDBTransaction,
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): Promise<EntreeJournal> {
  const precedente = await derniereEntree(transaction);
  const total = await totalAvantAjout(transaction);
  const champs = {
    id: nouvelIdentifiant(),
    version_chaine: VERSION_CHAINE,
    hash_precedent: precedente ? precedente.hash_courant : HASH_ORIGINE,
    horodatage: horodatageApres(precedente),
    utilisateur,
    action,
    cible,
    details,
  };
  const entree: EntreeJournal = {
    ...champs,
    hash_courant: empreinteSha256(texteChaine(champs)),
  };
  const magasin = transaction.objectStore(STORE_JOURNAL);
  await requete(magasin.add(entree));
  const ancre: AncreJournal = {
    id: CLE_ANCRE,
    total: total + 1,
    dernier_hash: entree.hash_courant,
  };
  await requete(magasin.put(ancre));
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

/** Position de la première entrée qui ne se raccroche pas à la chaîne, ou null. */
function premiereRupture(entrees: EntreeJournal[]): number | null {
  let attendu = HASH_ORIGINE;
  for (let position = 0; position < entrees.length; position++) {
    const entree = entrees[position];
    if (
      entree.hash_precedent !== attendu ||
      empreinteSha256(texteChaine(entree)) !== entree.hash_courant
    )
      return position;
    attendu = entree.hash_courant;
  }
  return null;
}

/**
 * Confronte la fin de la chaîne à l'ancre. Un journal antérieur à l'ancre n'en a pas ; dès
 * qu'une entrée du format 2 existe, l'ancre doit exister aussi.
 */
function ruptureDeFin(
  entrees: EntreeJournal[],
  ancre: AncreJournal | undefined,
): ResultatVerification | null {
  const total = entrees.length;
  if (!ancre) {
    const ancrable = entrees.some((e) => e.version_chaine !== undefined);
    return ancrable ? { intact: false, total, anomalieIndex: total } : null;
  }
  if (ancre.total > total)
    return { intact: false, total, anomalieIndex: total, entreesAttendues: ancre.total };
  if (ancre.total < total) return { intact: false, total, anomalieIndex: ancre.total };
  const derniere = entrees[total - 1];
  if ((derniere?.hash_courant ?? HASH_ORIGINE) !== ancre.dernier_hash)
    return { intact: false, total, anomalieIndex: Math.max(total - 1, 0) };
  return null;
}

/** Parcourt toute la chaîne puis vérifie que rien ne manque ni ne s'ajoute après sa fin ancrée. */
export async function verifierJournal(): Promise<ResultatVerification> {
  const { entrees, ancre } = await dansTransaction(STORE_JOURNAL, 'readonly', async (t) => ({
    entrees: await requete(
      t.objectStore(STORE_JOURNAL).index(INDEX_CHAINE).getAll() as IDBRequest<EntreeJournal[]>,
    ),
    ancre: await lireAncre(t),
  }));
  const rupture = premiereRupture(entrees);
  if (rupture !== null) return { intact: false, total: entrees.length, anomalieIndex: rupture };
  return ruptureDeFin(entrees, ancre) ?? { intact: true, total: entrees.length };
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
