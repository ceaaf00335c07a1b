import { dansTransaction, lireStore, lireStoreParTranches } from './baseDeDonnees';
import { definitionDeTable, tablesModules } from './catalogueModules';
import {
  CleDejaAttribuee,
  ficheEnDouble,
  indexerCles,
  messageCleEnDouble,
  normaliserCle,
} from './clesUniques';
import type { DefinitionModule } from './definitions';
import { instantIso, nouvelIdentifiant } from './identifiants';
import { ajouterEntreePreparee, ecrireJournal, preparerJournal } from './journal';
import type { Fiche } from './fiche';
import { requete, validerDesQuePossible } from './requetes';
import { decisionVersion, versionLue } from './versionFiche';
import {
  ecrireTombstonesDans,
  fusionnerListes,
  leverTombstonePrepare,
  lireTombstonesDans,
  preparerTombstones,
  type Tombstone,
} from './tombstones';

// Le type reste importable d'ici : la forme d'une fiche accompagne ses opérations.

function texteFourni(valeur: unknown): string | undefined {
  return valeur === undefined || valeur === null || String(valeur) === ''
    ? undefined
    : String(valeur);
}

/**
 * Refuse une clé déjà portée par une autre fiche du même mode. La table n'est relue que si la
 * clé est nouvelle ou changée : modifier les autres champs d'une fiche ne coûte rien de plus.
 */
async function verifierCleUnique(
  definition: DefinitionModule,
  store: IDBObjectStore,
  fiche: Fiche,
  stockee: Fiche | undefined,
): Promise<void> {
  const cleStockee = stockee?.[definition.champCle];
  if (normaliserCle(fiche[definition.champCle]) === normaliserCle(cleStockee)) return;
  const fiches = (await requete(store.getAll())) as Fiche[];
  const memeMode = fiches.filter((f) => (f.est_formation === true) === fiche.est_formation);
  const autre = ficheEnDouble(definition, indexerCles(definition, memeMode), fiche, cleStockee);
  if (autre) throw new CleDejaAttribuee(messageCleEnDouble(definition, autre));
}

/**
 * Création ou modification d'une fiche, idempotente sur op_uuid. La fiche, la levée de son
 * tombstone et l'entrée du journal sont validées ensemble ou pas du tout.
 */
export async function enregistrerFiche(
  table: string,
  donnees: Record<string, unknown>,
  utilisateur: string,
  formation = false,
): Promise<Fiche> {
  const definition = definitionDeTable(table);
  const maintenant = instantIso();
  const idFourni = texteFourni(donnees.id);
  // Un identifiant tiré ici ne désigne aucune fiche stockée : rien à lire, et `add` refuse
  // plutôt que d'écraser.
  const nouvelle = idFourni === undefined;
  const id = idFourni ?? nouvelIdentifiant();
  const opUuid = texteFourni(donnees.op_uuid) ?? nouvelIdentifiant();
  return dansTransaction([table, 'journal', 'meta'], 'readwrite', async (t) => {
    const store = t.objectStore(table);
    // Attentes de la base : la fiche stockée, et la table quand la clé change. La fin du
    // journal et les tombstones sont en mémoire ; ensuite toutes les écritures partent d'un
    // bloc, suivies aussitôt de la demande de validation.
    const stockee = nouvelle ? undefined : ((await requete(store.get(id))) as Fiche | undefined);
    if (stockee && stockee.op_uuid === opUuid) return stockee;
    // Les écritures d'entraînement ne laissent aucune trace et ne ressuscitent rien.
    if (!formation) await Promise.all([preparerTombstones(t), preparerJournal(t)]);
    // Sans version de base, une écriture locale ne peut pas être en conflit.
    const { nouvelleVersion } = decisionVersion(stockee ? versionLue(stockee) : null, null);
    const fiche: Fiche = {
      ...stockee,
      ...donnees,
      id,
      op_uuid: opUuid,
      version_enregistrement: nouvelleVersion,
      cree_le: stockee?.cree_le ?? maintenant,
      modifie_le: maintenant,
      est_formation: formation,
    };
    await verifierCleUnique(definition, store, fiche, stockee);
    const ecritures: Promise<unknown>[] = [requete(nouvelle ? store.add(fiche) : store.put(fiche))];
    if (!formation) {
      ecritures.push(
        leverTombstonePrepare(t, table, id),
        ajouterEntreePreparee(
          t,
          utilisateur,
          stockee ? 'MODIFICATION' : 'CREATION',
          `${table}:${id}`,
          `version=${fiche.version_enregistrement}`,
        ).ecriture,
      );
    }
    validerDesQuePossible(t);
    await Promise.all(ecritures);
    return fiche;
  });
}

/**
 * Suppression définitive d'un lot, marquée par un tombstone par fiche et une seule entrée.
 * Seules les fiches présentes comptent : un id inconnu ne laisse ni tombstone ni trace.
 */
export async function supprimerFiches(
  table: string,
  ids: readonly string[],
  utilisateur: string,
): Promise<number> {
  definitionDeTable(table);
  if (ids.length === 0) return 0;
  const maintenant = instantIso();
  return dansTransaction([table, 'journal', 'meta'], 'readwrite', async (t) => {
    const store = t.objectStore(table);
    const demandes = [...new Set(ids)];
    const cles = await Promise.all(demandes.map((id) => requete(store.getKey(id))));
    const existantes = demandes.filter((_, position) => cles[position] !== undefined);
    if (existantes.length === 0) return 0;
    await Promise.all(existantes.map((id) => requete(store.delete(id))));
    const nouveaux: Tombstone[] = existantes.map((id) => ({
      table,
      id,
      deleted_at: maintenant,
      deleted_by: utilisateur,
    }));
    await ecrireTombstonesDans(t, fusionnerListes(await lireTombstonesDans(t), nouveaux));
    await ecrireJournal(utilisateur, 'SUPPRESSION_GROUPEE', table, `nb=${existantes.length}`, t);
    return existantes.length;
  });
}

/** Toutes les fiches d'une table, entraînement compris. */
export function lireFiches(table: string): Promise<Fiche[]> {
  definitionDeTable(table);
  return lireStore<Fiche>(table);
}

/** Vue de l'espace de travail : le mode courant seulement, la plus récemment modifiée d'abord. */
export async function lireFichesDuMode(table: string, formation: boolean): Promise<Fiche[]> {
  const fiches = await lireFiches(table);
  return fiches
    .filter((fiche) => (fiche.est_formation === true) === formation)
    .sort((a, b) => (a.modifie_le < b.modifie_le ? 1 : a.modifie_le > b.modifie_le ? -1 : 0));
}

/** Fiches réelles (hors entraînement) : compteurs, partage Wi-Fi, paquets de synchronisation. */
export async function lireFichesOperationnelles(table: string): Promise<Fiche[]> {
  const fiches = await lireFiches(table);
  return fiches.filter((fiche) => fiche.est_formation !== true);
}

/** Toutes les tables de modules, entraînement compris, lues par tranches. */
export async function lireToutesLesTables(): Promise<Record<string, Fiche[]>> {
  const tables: Record<string, Fiche[]> = {};
  for (const table of tablesModules) tables[table] = await lireStoreParTranches<Fiche>(table);
  return tables;
}
