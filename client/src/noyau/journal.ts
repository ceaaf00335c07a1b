import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex, utf8ToBytes } from '@noble/hashes/utils.js';
import { dansTransaction, INDEX_CHAINE } from './baseDeDonnees';
import { instantIso, nouvelIdentifiant } from './identifiants';
import { MemoireTransactionnelle } from './memoireTransactionnelle';
import { requete } from './requetes';
import { ecrireValeurDans, lireValeurDans } from './valeursCle';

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

/** Ce qu'un acte demande d'inscrire ; la chaîne fournit le reste. */
export type EntreeAInscrire = Pick<EntreeJournal, 'utilisateur' | 'action' | 'cible' | 'details'>;

export const STORE_JOURNAL = 'journal';
export const HASH_ORIGINE = '0'.repeat(64);
export const VERSION_CHAINE = 2;

/**
 * Ancre de fin de chaîne : sans elle, retirer les dernières entrées laisserait une chaîne
 * intacte. Rangée dans « meta », que toute transaction qui écrit une entrée couvre aussi : ce
 * store n'a pas d'index, et WebKit réécrit une fiche d'un store indexé en un temps qui croît
 * avec le store (plus de 100 ms pour 30 000 entrées), payé à chaque ajout.
 */
export interface AncreJournal {
  total: number;
  dernier_hash: string;
}

export const STORES_ECRITURE_JOURNAL = [STORE_JOURNAL, 'meta'];
export const CLE_ANCRE = 'ancre_journal';
// Place de l'ancre dans les journaux écrits avant : relue tant que « meta » n'en a pas, retirée
// au premier ajout.
const CLE_ANCRE_ANCIENNE = 'ancre_chaine';

function estAncre(valeur: unknown): valeur is AncreJournal {
  const ancre = valeur as Partial<AncreJournal> | null | undefined;
  return typeof ancre?.total === 'number' && typeof ancre.dernier_hash === 'string';
}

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
function horodatageApres(precedent: string | undefined): string {
  const maintenant = Date.now();
  const dernier = precedent === undefined ? Number.NaN : Date.parse(precedent);
  return instantIso(Number.isNaN(dernier) ? maintenant : Math.max(maintenant, dernier + 1));
}

/** L'ancre, et si une ancre de l'ancienne place reste à retirer. */
async function lireAncres(
  transaction: IDBTransaction,
): Promise<{ ancre: AncreJournal | undefined; ancienne: boolean }> {
  const [valeur, ancienne] = await Promise.all([
    lireValeurDans(transaction, 'meta', CLE_ANCRE),
    requete(transaction.objectStore(STORE_JOURNAL).get(CLE_ANCRE_ANCIENNE)),
  ]);
  const ancre = estAncre(valeur) ? valeur : estAncre(ancienne) ? ancienne : undefined;
  return { ancre, ancienne: ancienne !== undefined };
}

export async function lireAncre(transaction: IDBTransaction): Promise<AncreJournal | undefined> {
  return (await lireAncres(transaction)).ancre;
}

/** Fin de la chaîne : ce qu'un ajout doit connaître de la dernière entrée. */
interface TeteJournal {
  hash: string;
  horodatage: string | undefined;
  /** Entrées déjà chaînées : l'ancre les compte ; un journal plus ancien qu'elle est compté. */
  total: number;
  /** Une ancre reste à l'ancienne place, dans le store du journal. */
  ancienneAncre: boolean;
}

async function lireTete(transaction: IDBTransaction): Promise<TeteJournal> {
  const index = transaction.objectStore(STORE_JOURNAL).index(INDEX_CHAINE);
  const [curseur, { ancre, ancienne }] = await Promise.all([
    requete(index.openCursor(null, 'prev')),
    lireAncres(transaction),
  ]);
  const derniere = curseur ? (curseur.value as EntreeJournal) : undefined;
  return {
    hash: derniere?.hash_courant ?? HASH_ORIGINE,
    horodatage: derniere?.horodatage,
    total: ancre ? ancre.total : await requete(index.count()),
    ancienneAncre: ancienne,
  };
}

// Tenue en mémoire : un ajout émet ses écritures sans relire la dernière entrée ni l'ancre.
const teteJournal = new MemoireTransactionnelle<TeteJournal>(lireTete);

/** Charge au besoin la fin de la chaîne, pour que l'ajout qui suit parte sans attendre. */
export function preparerJournal(transaction: IDBTransaction): Promise<void> {
  return teteJournal.preparer(transaction);
}

/**
 * Émet les entrées, chaînées dans l'ordre donné, et une seule ancre dans une transaction
 * préparée, sans attente : l'appelant peut demander la validation juste après. `ecriture` se
 * résout quand tout est rangé.
 */
export function ajouterEntreesPreparees(
  transaction: IDBTransaction,
  aInscrire: readonly EntreeAInscrire[],
): { entrees: EntreeJournal[]; ecriture: Promise<unknown> } {
  // Lue juste avant d'écrire : deux ajouts d'une même transaction s'enchaînent.
  const tete = teteJournal.valeurDans(transaction);
  const magasin = transaction.objectStore(STORE_JOURNAL);
  const ecritures: Promise<unknown>[] = [];
  const entrees: EntreeJournal[] = [];
  let hash = tete.hash;
  let horodatage = tete.horodatage;
  for (const { utilisateur, action, cible, details } of aInscrire) {
    const champs = {
      id: nouvelIdentifiant(),
      version_chaine: VERSION_CHAINE,
      hash_precedent: hash,
      horodatage: horodatageApres(horodatage),
      utilisateur,
      action,
      cible,
      details,
    };
    const entree: EntreeJournal = { ...champs, hash_courant: empreinteSha256(texteChaine(champs)) };
    ecritures.push(requete(magasin.add(entree)));
    entrees.push(entree);
    hash = entree.hash_courant;
    horodatage = entree.horodatage;
  }
  if (entrees.length === 0) return { entrees, ecriture: Promise.resolve() };
  // L'ancre ne compte que la fin du lot : une seule écriture pour tout le lot.
  const ancre: AncreJournal = { total: tete.total + entrees.length, dernier_hash: hash };
  ecritures.push(ecrireValeurDans(transaction, 'meta', CLE_ANCRE, ancre));
  if (tete.ancienneAncre) ecritures.push(requete(magasin.delete(CLE_ANCRE_ANCIENNE)));
  teteJournal.ecrire(transaction, { hash, horodatage, total: ancre.total, ancienneAncre: false });
  return { entrees, ecriture: Promise.all(ecritures) };
}

/** Une seule entrée : voir `ajouterEntreesPreparees`. */
export function ajouterEntreePreparee(
  transaction: IDBTransaction,
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): { entree: EntreeJournal; ecriture: Promise<unknown> } {
  const { entrees, ecriture } = ajouterEntreesPreparees(transaction, [
    { utilisateur, action, cible, details },
  ]);
  return { entree: entrees[0], ecriture };
}

async function ajouterEntree(
  transaction: IDBTransaction,
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): Promise<EntreeJournal> {
  await preparerJournal(transaction);
  const { entree, ecriture } = ajouterEntreePreparee(
    transaction,
    utilisateur,
    action,
    cible,
    details,
  );
  await ecriture;
  return entree;
}

/**
 * Ajoute une entrée chaînée. Dans la transaction de l'appelant (qui doit couvrir
 * `STORES_ECRITURE_JOURNAL` en écriture) pour valider l'acte et son entrée ensemble, ou seule
 * sinon.
 */
export function ecrireJournal(
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
  transaction?: IDBTransaction,
): Promise<EntreeJournal> {
  if (!transaction) {
    return dansTransaction(STORES_ECRITURE_JOURNAL, 'readwrite', (t) =>
      ajouterEntree(t, utilisateur, action, cible, details),
    );
  }
  return ajouterEntree(transaction, utilisateur, action, cible, details);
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
