import {
  fermerBaseDeDonnees,
  nomBaseDeDonnees,
  ouvrirBaseDeDonnees,
} from '../../client/src/noyau/baseDeDonnees';
import { enregistrerFiche, lireFichesDuMode } from '../../client/src/noyau/fiches';
import { instantIso } from '../../client/src/noyau/identifiants';
import {
  empreinteSha256,
  HASH_ORIGINE,
  texteChaine,
  type EntreeJournal,
} from '../../client/src/noyau/journal';
import { verifierJournal } from '../../client/src/noyau/verificationJournal';
import { decomposerUpsert, type MesureVariante } from './decomposition';

export interface MesuresNoyau {
  upsertsParSeconde: number;
  /** Une transaction par fiche avec une lecture et une écriture, sans journal. */
  plancherUpsertsParSeconde: number;
  /** Le même plancher, la validation demandée dès l'écriture émise. */
  plancherValideUpsertsParSeconde: number;
  /**
   * Temps processeur par upsert, en ms, du moteur entier (page et stockage) : sur une machine
   * chargée, il varie bien moins que la cadence. Null quand le temps processeur est illisible.
   */
  processeurParUpsertMs: number | null;
  processeurParPlancherMs: number | null;
  processeurParPlancherValideMs: number | null;
  nombreUpserts: number;
  /** Upserts lancés ensemble, sans s'attendre, dont plusieurs sur une même fiche. */
  nombreUpsertsSimultanes: number;
  lectureFiltre30000Ms: number;
  fichesRetenues: number;
  tailleJournal: number;
  /** Contrôle courant : seules les entrées écrites par les upserts depuis le point de contrôle. */
  verificationCouranteMs: number;
  /** Contrôle courant juste après une vérification : aucune entrée nouvelle. */
  verificationCouranteSansNouvelleMs: number;
  verificationCompleteMs: number;
  /** Hachage seul des textes chaînés de tout le journal, déjà en mémoire. */
  plancherHachageMs: number;
  journalIntact: boolean;
}

const TABLE = 'dossiers_salaries';
const NOMBRE_UPSERTS = 1_000;
const NOMBRE_UPSERTS_SIMULTANES = 40;
// Un upsert simultané sur deux vise l'une de ces quelques fiches (plusieurs se chevauchent sur
// chacune), l'autre crée une fiche sans identifiant fourni.
const FICHES_SIMULTANEES = 8;
// Le journal atteint 10 000 entrées avec celles des upserts.
const TAILLE_JOURNAL = 10_000 - NOMBRE_UPSERTS - NOMBRE_UPSERTS_SIMULTANES;
const TAILLE_TABLE = 30_000;

function attendre(demande: IDBRequest | IDBOpenDBRequest): Promise<void> {
  return new Promise((resolve, reject) => {
    demande.onsuccess = () => resolve();
    demande.onerror = () => reject(demande.error);
  });
}

function ecrireEnBloc(base: IDBDatabase, store: string, valeurs: unknown[]): Promise<void> {
  return new Promise((resolve, reject) => {
    const transaction = base.transaction(store, 'readwrite');
    const magasin = transaction.objectStore(store);
    for (const valeur of valeurs) magasin.put(valeur);
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
  });
}

/** Journal déjà chaîné, écrit d'un bloc : seule la vérification est mesurée. */
function journalChaine(taille: number): EntreeJournal[] {
  const debut = Date.parse('2026-01-01T00:00:00.000Z');
  const entrees: EntreeJournal[] = [];
  let precedent = HASH_ORIGINE;
  for (let n = 0; n < taille; n++) {
    const champs = {
      hash_precedent: precedent,
      horodatage: instantIso(debut + n),
      utilisateur: 'proprietaire',
      action: 'MODIFICATION',
      cible: `${TABLE}:fiche-${n}`,
      details: 'version=2',
    };
    precedent = empreinteSha256(texteChaine(champs));
    entrees.push({ id: `entree-${n}`, ...champs, hash_courant: precedent });
  }
  return entrees;
}

function ficheSynthetique(n: number): Record<string, unknown> {
  const maintenant = instantIso(Date.parse('2026-01-01T00:00:00.000Z') + n * 1000);
  return {
    id: `fiche-${n}`,
    op_uuid: `op-${n}`,
    version_enregistrement: 1,
    cree_le: maintenant,
    modifie_le: maintenant,
    est_exemple: false,
    est_formation: n % 10 === 0,
    matricule_rh: `DAD-2026-${String(n).padStart(5, '0')}`,
    nom_complet: n % 3 === 0 ? `Marc Salarié ${n}` : `Aline Salariée ${n}`,
    poste: 'Agent',
    departement: 'Administration',
    montant_attendu: 200000 + n,
    montant_verse: 0,
    reste_a_payer: 200000 + n,
    statut: 'Actif',
  };
}

/** Temps processeur cumulé du moteur, en ms ; NaN s'il ne se lit pas. */
export type TempsProcesseur = () => Promise<number>;

/** Durée et temps processeur d'une boucle d'upserts, ramené à un upsert. */
async function mesurerUpserts(
  tempsProcesseur: TempsProcesseur,
  upsert: (n: number) => Promise<unknown>,
): Promise<{ duree: number; processeurParUpsert: number | null }> {
  const processeurAvant = await tempsProcesseur();
  const duree = await mesurer(async () => {
    for (let n = 0; n < NOMBRE_UPSERTS; n++) await upsert(n);
  });
  const processeur = ((await tempsProcesseur()) - processeurAvant) / NOMBRE_UPSERTS;
  return { duree, processeurParUpsert: Number.isFinite(processeur) ? processeur : null };
}

const mesurer = async (travail: () => Promise<unknown>): Promise<number> => {
  const debut = performance.now();
  await travail();
  return performance.now() - debut;
};

/**
 * Le plancher : une transaction par fiche, lecture puis écriture d'une fiche de même forme
 * dans la même table, rien d'autre.
 */
function upsertNu(base: IDBDatabase, n: number, valider: boolean): Promise<void> {
  return new Promise((resolve, reject) => {
    const transaction = base.transaction(TABLE, 'readwrite');
    const magasin = transaction.objectStore(TABLE);
    const id = `plancher-${valider ? 'valide' : 'auto'}-${n}`;
    const lecture = magasin.get(id);
    lecture.onsuccess = () => {
      const maintenant = instantIso();
      magasin.put({
        ...(lecture.result ?? {}),
        nom_complet: `Nouveau ${n}`,
        montant_attendu: n,
        id,
        op_uuid: `op-${id}`,
        version_enregistrement: 1,
        cree_le: maintenant,
        modifie_le: maintenant,
        est_formation: false,
      });
      if (valider) transaction.commit();
    };
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
  });
}

function lireJournal(base: IDBDatabase): Promise<EntreeJournal[]> {
  return new Promise((resolve, reject) => {
    const lecture = base.transaction('journal').objectStore('journal').index('horodatage').getAll();
    lecture.onsuccess = () => resolve(lecture.result as EntreeJournal[]);
    lecture.onerror = () => reject(lecture.error);
  });
}

/** Mesures du noyau sur une base neuve de la fabrique donnée. */
export async function mesurerNoyau(
  fabrique: IDBFactory,
  tempsProcesseur: TempsProcesseur,
): Promise<MesuresNoyau> {
  await fermerBaseDeDonnees();
  await attendre(fabrique.deleteDatabase(nomBaseDeDonnees));
  const base = await ouvrirBaseDeDonnees(fabrique);

  await ecrireEnBloc(base, 'journal', journalChaine(TAILLE_JOURNAL));
  // Vérification déjà faite une fois : elle pose le point de contrôle du contrôle courant.
  const avantUpserts = await verifierJournal();

  const plancher = await mesurerUpserts(tempsProcesseur, (n) => upsertNu(base, n, false));
  const plancherValide = await mesurerUpserts(tempsProcesseur, (n) => upsertNu(base, n, true));
  const upserts = await mesurerUpserts(tempsProcesseur, (n) =>
    enregistrerFiche(TABLE, { nom_complet: `Nouveau ${n}`, montant_attendu: n }, 'proprietaire'),
  );
  // Hors mesure : la chaîne doit rester intacte quand les upserts se chevauchent.
  await Promise.all(
    Array.from({ length: NOMBRE_UPSERTS_SIMULTANES }, (_, n) =>
      enregistrerFiche(
        TABLE,
        n % 2 === 0
          ? { id: `simultanee-${n % FICHES_SIMULTANEES}`, montant_attendu: n }
          : { montant_attendu: n },
        'proprietaire',
      ),
    ),
  );

  let courante = avantUpserts;
  const verificationCouranteMs = await mesurer(async () => {
    courante = await verifierJournal({ complete: false });
  });
  let complete = avantUpserts;
  const verificationCompleteMs = await mesurer(async () => {
    complete = await verifierJournal();
  });
  const verificationCouranteSansNouvelleMs = await mesurer(() =>
    verifierJournal({ complete: false }),
  );
  const entrees = await lireJournal(base);
  let empreintes = 0;
  const plancherHachageMs = await mesurer(async () => {
    for (const entree of entrees) if (empreinteSha256(texteChaine(entree))) empreintes++;
  });

  await ecrireEnBloc(
    base,
    TABLE,
    Array.from(
      {
        length:
          TAILLE_TABLE -
          3 * NOMBRE_UPSERTS -
          NOMBRE_UPSERTS_SIMULTANES / 2 -
          FICHES_SIMULTANEES / 2,
      },
      (_, n) => ficheSynthetique(n),
    ),
  );
  let retenues = 0;
  const lectureFiltre30000Ms = await mesurer(async () => {
    const fiches = await lireFichesDuMode(TABLE, false);
    retenues = fiches.filter((fiche) =>
      String(fiche.nom_complet).toLowerCase().includes('marc'),
    ).length;
  });

  await fermerBaseDeDonnees();
  const total = TAILLE_JOURNAL + NOMBRE_UPSERTS + NOMBRE_UPSERTS_SIMULTANES;
  return {
    upsertsParSeconde: Math.round((NOMBRE_UPSERTS * 1000) / upserts.duree),
    plancherUpsertsParSeconde: Math.round((NOMBRE_UPSERTS * 1000) / plancher.duree),
    plancherValideUpsertsParSeconde: Math.round((NOMBRE_UPSERTS * 1000) / plancherValide.duree),
    processeurParUpsertMs: upserts.processeurParUpsert,
    processeurParPlancherMs: plancher.processeurParUpsert,
    processeurParPlancherValideMs: plancherValide.processeurParUpsert,
    nombreUpserts: NOMBRE_UPSERTS,
    nombreUpsertsSimultanes: NOMBRE_UPSERTS_SIMULTANES,
    lectureFiltre30000Ms: Math.round(lectureFiltre30000Ms),
    fichesRetenues: retenues,
    tailleJournal: empreintes,
    verificationCouranteMs: Math.round(verificationCouranteMs),
    verificationCouranteSansNouvelleMs: Math.round(verificationCouranteSansNouvelleMs),
    verificationCompleteMs: Math.round(verificationCompleteMs),
    plancherHachageMs: Math.round(plancherHachageMs),
    journalIntact:
      avantUpserts.intact &&
      avantUpserts.total === TAILLE_JOURNAL &&
      courante.intact &&
      courante.total === total &&
      complete.intact &&
      complete.total === total,
  };
}

/** Les upserts réels mesurés en alternance, pour une implémentation donnée. */
function upsertsReels(
  enregistrer: typeof enregistrerFiche,
  suffixe: string,
): Record<string, (n: number) => Promise<unknown>> {
  return {
    [`upsert, création${suffixe}`]: (n) =>
      enregistrer(TABLE, { nom_complet: `Nouveau ${n}`, montant_attendu: n }, 'proprietaire'),
    // Chaque fiche créée au premier passage puis modifiée : la fiche stockée est lue.
    [`upsert, id fourni${suffixe}`]: (n) =>
      enregistrer(TABLE, { id: `fournie-${n % 100}`, montant_attendu: n }, 'proprietaire'),
  };
}

/**
 * Où va le temps d'un upsert : variantes du plancher et upserts, sur des bases neuves. Avec
 * l'`enregistrerFiche` d'une autre révision (sur sa propre base), les deux dans le même passage.
 */
export async function decomposerNoyau(
  fabrique: IDBFactory,
  tempsProcesseur: TempsProcesseur,
  revision?: typeof enregistrerFiche,
): Promise<Record<string, MesureVariante>> {
  await fermerBaseDeDonnees();
  await attendre(fabrique.deleteDatabase(nomBaseDeDonnees));
  await ouvrirBaseDeDonnees(fabrique);
  const mesures = await decomposerUpsert(
    fabrique,
    TABLE,
    {
      ...upsertsReels(enregistrerFiche, ''),
      ...(revision ? upsertsReels(revision, ' (révision)') : {}),
    },
    tempsProcesseur,
  );
  await fermerBaseDeDonnees();
  return mesures;
}
