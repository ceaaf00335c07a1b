// Décomposition du coût d'un upsert : variantes du plancher qui ajoutent une à une ce que fait
// un upsert (identifiants au hasard, portée à trois stores, entrée et ancre du journal), mesurées
// par tours alternés pour que la charge de la machine pèse pareil sur chacune.
import { schemaBase } from '../../client/src/noyau/baseDeDonnees';
import { instantIso, nouvelIdentifiant } from '../../client/src/noyau/identifiants';
import { empreinteSha256 } from '../../client/src/noyau/journal';

export interface MesureVariante {
  /** Médiane des tours. */
  parSeconde: number;
  /** Temps processeur du moteur entier par opération, médiane des tours ; null si illisible. */
  processeurMs: number | null;
}

interface Variante {
  portee: string[];
  /** Store où ajouter une entrée de journal (l'ancre est réécrite dans « meta ») ; aucun si absent. */
  journal?: string;
  /** Seulement l'entrée, ou seulement l'ancre ; les deux si absent. */
  seulement?: 'entree' | 'ancre';
  hasard: boolean;
  sansLecture?: boolean;
}

const BASE = 'bench_decomposition';
const SANS_INDEX = 'journal_sans_index';
const TOURS = 10;
const PAR_TOUR = 100;

const VARIANTES = (table: string): Record<string, Variante> => ({
  'lecture + écriture, ids croissants': { portee: [table], hasard: false },
  'lecture + écriture': { portee: [table], hasard: true },
  'portée à 3 stores': { portee: [table, 'journal', 'meta'], hasard: true },
  '+ entrée et ancre': { portee: [table, 'journal', 'meta'], journal: 'journal', hasard: true },
  '+ entrée seule': {
    portee: [table, 'journal', 'meta'],
    journal: 'journal',
    seulement: 'entree',
    hasard: true,
  },
  '+ ancre seule': {
    portee: [table, 'journal', 'meta'],
    journal: 'journal',
    seulement: 'ancre',
    hasard: true,
  },
  '+ entrée et ancre, sans lecture': {
    portee: [table, 'journal', 'meta'],
    journal: 'journal',
    hasard: true,
    sansLecture: true,
  },
  '+ entrée et ancre, sans index': {
    portee: [table, SANS_INDEX, 'meta'],
    journal: SANS_INDEX,
    hasard: true,
  },
});

/** Base à part, de même schéma pour la table et le journal : le vrai journal reste chaîné. */
function ouvrirBaseAPart(fabrique: IDBFactory, table: string): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const suppression = fabrique.deleteDatabase(BASE);
    suppression.onerror = () => reject(suppression.error);
    suppression.onsuccess = () => {
      const demande = fabrique.open(BASE, 1);
      demande.onupgradeneeded = () => {
        for (const store of schemaBase.filter((s) => [table, 'journal', 'meta'].includes(s.nom))) {
          const magasin = demande.result.createObjectStore(store.nom, { keyPath: store.cle });
          for (const index of store.index) magasin.createIndex(index, index, { unique: false });
        }
        demande.result.createObjectStore(SANS_INDEX, { keyPath: 'id' });
      };
      demande.onsuccess = () => resolve(demande.result);
      demande.onerror = () => reject(demande.error);
    };
  });
}

function operation(base: IDBDatabase, table: string, variante: Variante, n: number): Promise<void> {
  return new Promise((resolve, reject) => {
    const transaction = base.transaction(variante.portee, 'readwrite');
    const magasin = transaction.objectStore(table);
    const id = variante.hasard ? nouvelIdentifiant() : `fiche-${String(n).padStart(8, '0')}`;
    const ecrire = (lecture?: IDBRequest) => {
      const maintenant = instantIso();
      magasin.put({
        ...(lecture?.result ?? {}),
        nom_complet: `Nouveau ${n}`,
        montant_attendu: n,
        id,
        op_uuid: nouvelIdentifiant(),
        version_enregistrement: 1,
        cree_le: maintenant,
        modifie_le: maintenant,
        est_formation: false,
      });
      if (variante.journal) {
        const journal = transaction.objectStore(variante.journal);
        const hash = empreinteSha256(id);
        if (variante.seulement !== 'ancre')
          journal.add({
            id: nouvelIdentifiant(),
            version_chaine: 2,
            hash_precedent: hash,
            horodatage: instantIso(Date.parse('2026-01-01T00:00:00.000Z') + n),
            utilisateur: 'proprietaire',
            action: 'CREATION',
            cible: `${table}:${id}`,
            details: 'version=1',
            hash_courant: hash,
          });
        if (variante.seulement !== 'entree')
          transaction
            .objectStore('meta')
            .put({ cle: 'ancre_journal', valeur: { total: n, dernier_hash: hash } });
      }
      transaction.commit();
    };
    if (variante.sansLecture) ecrire();
    else {
      const lecture = magasin.get(id);
      lecture.onsuccess = () => ecrire(lecture);
    }
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error);
  });
}

const mediane = (valeurs: number[]): number => {
  const triees = [...valeurs].sort((a, b) => a - b);
  return triees[Math.floor(triees.length / 2)];
};

type Operation = (n: number) => Promise<unknown>;

/**
 * Mesure chaque opération par tours alternés dont l'ordre tourne ; rend la médiane des tours
 * pour chacune, sous son nom.
 */
export async function mesurerEnAlternance(
  operations: Record<string, Operation>,
  tempsProcesseur: () => Promise<number>,
): Promise<Record<string, MesureVariante>> {
  const noms = Object.keys(operations);
  const cadences = new Map<string, number[]>(noms.map((nom) => [nom, []]));
  const processeurs = new Map<string, number[]>(noms.map((nom) => [nom, []]));
  let n = 0;
  for (let tour = 0; tour < TOURS; tour++) {
    for (let rang = 0; rang < noms.length; rang++) {
      const nom = noms[(rang + tour) % noms.length];
      const processeurAvant = await tempsProcesseur();
      const debut = performance.now();
      for (let fin = n + PAR_TOUR; n < fin; n++) await operations[nom](n);
      const duree = performance.now() - debut;
      cadences.get(nom)?.push((PAR_TOUR * 1000) / duree);
      processeurs.get(nom)?.push(((await tempsProcesseur()) - processeurAvant) / PAR_TOUR);
    }
  }
  const mesures: Record<string, MesureVariante> = {};
  for (const nom of noms) {
    const processeur = mediane(processeurs.get(nom) ?? []);
    mesures[nom] = {
      parSeconde: Math.round(mediane(cadences.get(nom) ?? [])),
      processeurMs: Number.isFinite(processeur) ? Math.round(processeur * 100) / 100 : null,
    };
  }
  return mesures;
}

/** Les variantes, puis les opérations réelles données, mesurées en alternance. */
export async function decomposerUpsert(
  fabrique: IDBFactory,
  table: string,
  reelles: Record<string, Operation>,
  tempsProcesseur: () => Promise<number>,
): Promise<Record<string, MesureVariante>> {
  const base = await ouvrirBaseAPart(fabrique, table);
  const variantes = Object.entries(VARIANTES(table)).map(([nom, variante]) => [
    nom,
    (n: number) => operation(base, table, variante, n),
  ]);
  const mesures = await mesurerEnAlternance(
    { ...Object.fromEntries(variantes), ...reelles },
    tempsProcesseur,
  );
  base.close();
  return mesures;
}
