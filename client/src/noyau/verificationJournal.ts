import { dansTransaction, INDEX_CHAINE } from './baseDeDonnees';
import {
  empreinteSha256,
  HASH_ORIGINE,
  lireAncre,
  STORE_JOURNAL,
  texteChaine,
  type AncreJournal,
  type EntreeJournal,
} from './journal';
import { requete } from './requetes';
import { ecrireValeur, lireValeurDans } from './valeursCle';

export type ResultatVerification =
  | { intact: true; total: number }
  | {
      intact: false;
      total: number;
      anomalieIndex: number;
      /** Présent quand des entrées manquent en fin de journal : le nombre attendu. */
      entreesAttendues?: number;
    };

export interface OptionsVerification {
  /**
   * Toute la chaîne depuis l'origine (par défaut), ou seulement les entrées écrites après la
   * dernière entrée trouvée intacte : le contrôle courant, qui ne relit pas tout le journal.
   */
  complete?: boolean;
  /** Entrées vérifiées sur le total, appelée au fil du parcours ; la main est rendue entre deux. */
  surProgression?: (verifiees: number, total: number) => void;
}

/** Dernière entrée trouvée intacte par une vérification, avec sa position dans la chaîne. */
interface PointControle {
  position: number;
  id: string;
  hash: string;
  horodatage: string;
}

export const CLE_POINT_CONTROLE = 'controle_journal';

const DUREE_TRANCHE_MS = 16;

const laisserLaMain = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

/** Position de la première entrée qui ne se raccroche pas à la chaîne, ou null. */
async function premiereRupture(
  entrees: readonly EntreeJournal[],
  precedent: string,
  decalage: number,
  total: number,
  surProgression: OptionsVerification['surProgression'],
): Promise<number | null> {
  let attendu = precedent;
  let debutTranche = performance.now();
  for (let position = 0; position < entrees.length; position++) {
    const entree = entrees[position];
    if (
      entree.hash_precedent !== attendu ||
      empreinteSha256(texteChaine(entree)) !== entree.hash_courant
    )
      return decalage + position;
    attendu = entree.hash_courant;
    if (surProgression && performance.now() - debutTranche > DUREE_TRANCHE_MS) {
      surProgression(decalage + position + 1, total);
      await laisserLaMain();
      debutTranche = performance.now();
    }
  }
  surProgression?.(decalage + entrees.length, total);
  return null;
}

/**
 * Confronte la fin de la chaîne à l'ancre. Un journal antérieur à l'ancre n'en a pas ; dès
 * qu'une entrée du format 2 existe, l'ancre doit exister aussi.
 */
function ruptureDeFin(
  total: number,
  derniere: EntreeJournal | undefined,
  ancrable: boolean,
  ancre: AncreJournal | undefined,
): ResultatVerification | null {
  if (!ancre) return ancrable ? { intact: false, total, anomalieIndex: total } : null;
  if (ancre.total > total)
    return { intact: false, total, anomalieIndex: total, entreesAttendues: ancre.total };
  if (ancre.total < total) return { intact: false, total, anomalieIndex: ancre.total };
  if ((derniere?.hash_courant ?? HASH_ORIGINE) !== ancre.dernier_hash)
    return { intact: false, total, anomalieIndex: Math.max(total - 1, 0) };
  return null;
}

const formatRecent = (entrees: readonly EntreeJournal[]) =>
  entrees.some((e) => e.version_chaine !== undefined);

/**
 * Le prochain contrôle courant repartira de là. Écrit sans être attendu : IndexedDB le range
 * avant toute lecture lancée ensuite, et un échec rend seulement le prochain contrôle plus long.
 */
function poserPointControle(position: number, entree: EntreeJournal): void {
  const point: PointControle = {
    position,
    id: entree.id,
    hash: entree.hash_courant,
    horodatage: entree.horodatage,
  };
  ecrireValeur('meta', CLE_POINT_CONTROLE, point).catch(() => undefined);
}

function estPointControle(valeur: unknown): valeur is PointControle {
  if (valeur === null || typeof valeur !== 'object') return false;
  const p = valeur as Record<string, unknown>;
  return (
    Number.isInteger(p.position) &&
    (p.position as number) >= 0 &&
    typeof p.id === 'string' &&
    typeof p.hash === 'string' &&
    typeof p.horodatage === 'string'
  );
}

async function verifierToutLeJournal(
  surProgression: OptionsVerification['surProgression'],
): Promise<ResultatVerification> {
  const { entrees, ancre } = await dansTransaction(
    [STORE_JOURNAL, 'meta'],
    'readonly',
    async (t) => ({
      entrees: await requete(
        t.objectStore(STORE_JOURNAL).index(INDEX_CHAINE).getAll() as IDBRequest<EntreeJournal[]>,
      ),
      ancre: await lireAncre(t),
    }),
  );
  const total = entrees.length;
  surProgression?.(0, total);
  const rupture = await premiereRupture(entrees, HASH_ORIGINE, 0, total, surProgression);
  if (rupture !== null) return { intact: false, total, anomalieIndex: rupture };
  const derniere = entrees.at(-1);
  const fin = ruptureDeFin(total, derniere, formatRecent(entrees), ancre);
  if (fin) return fin;
  if (derniere) poserPointControle(total - 1, derniere);
  return { intact: true, total };
}

/**
 * Relit l'entrée du point de contrôle et celles qui la suivent. Sans point, ou si cette
 * entrée a disparu ou changé (empreinte recalculée), toute la chaîne est vérifiée.
 */
async function verifierDepuisLePoint(
  surProgression: OptionsVerification['surProgression'],
): Promise<ResultatVerification> {
  const lu = await dansTransaction([STORE_JOURNAL, 'meta'], 'readonly', async (t) => {
    const [point, ancre] = await Promise.all([
      lireValeurDans(t, 'meta', CLE_POINT_CONTROLE),
      lireAncre(t),
    ]);
    if (!estPointControle(point)) return null;
    // Les entrées de même horodatage que le point se rangent autour de lui par identifiant.
    const depuis = IDBKeyRange.lowerBound(point.horodatage);
    const index = t.objectStore(STORE_JOURNAL).index(INDEX_CHAINE);
    const entrees = await requete(index.getAll(depuis) as IDBRequest<EntreeJournal[]>);
    return { point, ancre, entrees };
  });
  const rang = lu ? lu.entrees.findIndex((e) => e.id === lu.point.id) : -1;
  const entreePoint = lu?.entrees[rang];
  if (
    !lu ||
    !entreePoint ||
    entreePoint.hash_courant !== lu.point.hash ||
    empreinteSha256(texteChaine(entreePoint)) !== lu.point.hash
  )
    return verifierToutLeJournal(surProgression);
  const { point, ancre } = lu;
  const suite = lu.entrees.slice(rang);
  const recentes = suite.slice(1);
  const total = point.position + suite.length;
  surProgression?.(point.position + 1, total);
  const rupture = await premiereRupture(
    recentes,
    point.hash,
    point.position + 1,
    total,
    surProgression,
  );
  if (rupture !== null) return { intact: false, total, anomalieIndex: rupture };
  const derniere = suite[suite.length - 1];
  const fin = ruptureDeFin(total, derniere, formatRecent(suite), ancre);
  if (fin) return fin;
  if (recentes.length > 0) poserPointControle(total - 1, derniere);
  return { intact: true, total };
}

/**
 * Vérifie la chaîne puis que rien ne manque ni ne s'ajoute après sa fin ancrée. Une
 * vérification intacte retient la dernière entrée comme point de contrôle.
 */
export function verifierJournal(options: OptionsVerification = {}): Promise<ResultatVerification> {
  const { complete = true, surProgression } = options;
  return complete ? verifierToutLeJournal(surProgression) : verifierDepuisLePoint(surProgression);
}
