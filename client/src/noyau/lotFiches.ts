/**
 * Écriture d'un lot de fiches d'une table : chaque fiche suit la règle de l'upsert (idempotence
 * sur op_uuid, version, levée du tombstone, entrée du journal), et tout le lot est validé dans
 * une seule transaction, ou rien. Tous les écrivains en masse passent par ici : une transaction
 * par fiche coûte, dans WebKit, bien plus que l'écriture elle-même.
 */
import { dansTransaction } from './baseDeDonnees';
import { definitionDeTable } from './catalogueModules';
import {
  CleDejaAttribuee,
  ficheEnDouble,
  indexerCles,
  messageCleEnDouble,
  normaliserCle,
} from './clesUniques';
import type { DefinitionModule } from './definitions';
import type { Fiche } from './fiche';
import { instantIso, nouvelIdentifiant } from './identifiants';
import { ajouterEntreesPreparees, preparerJournal, type EntreeAInscrire } from './journal';
import { requete, validerDesQuePossible } from './requetes';
import { leverTombstonesPrepare, preparerTombstones } from './tombstones';
import { decisionVersion, versionLue } from './versionFiche';

/** Fiches par transaction pour les écrivains en masse : la progression avance d'autant. */
export const TAILLE_LOT_ECRITURE = 250;

/**
 * Fiches du même mode rangées par clé, relues une seule fois et seulement si une fiche du lot
 * prend une clé nouvelle : modifier les autres champs ne coûte rien de plus.
 */
async function indexSiCleChange(
  definition: DefinitionModule,
  store: IDBObjectStore,
  lot: readonly { donnees: Record<string, unknown>; id: string }[],
  courantes: ReadonlyMap<string, Fiche>,
  formation: boolean,
): Promise<Map<string, readonly Readonly<Record<string, unknown>>[]> | undefined> {
  const cle = definition.champCle;
  const change = lot.some(({ donnees, id }) => {
    const stockee = courantes.get(id);
    return normaliserCle({ ...stockee, ...donnees }[cle]) !== normaliserCle(stockee?.[cle]);
  });
  if (!change) return undefined;
  const fiches = await requete<Fiche[]>(store.getAll());
  return new Map(
    indexerCles(
      definition,
      fiches.filter((f) => (f.est_formation === true) === formation),
    ),
  );
}

/** La fiche écrite prend sa place dans l'index : les suivantes du lot se comparent à elle. */
function reindexer(
  index: Map<string, readonly Readonly<Record<string, unknown>>[]>,
  cle: string,
  avant: Fiche | undefined,
  apres: Fiche,
): void {
  const retirer = (valeur: unknown) => {
    const k = normaliserCle(valeur);
    const restantes = (index.get(k) ?? []).filter((f) => f.id !== apres.id);
    if (restantes.length > 0) index.set(k, restantes);
    else index.delete(k);
  };
  retirer(avant?.[cle]);
  const k = normaliserCle(apres[cle]);
  if (k) index.set(k, [...(index.get(k) ?? []).filter((f) => f.id !== apres.id), apres]);
}

function texteFourni(valeur: unknown): string | undefined {
  return valeur === undefined || valeur === null || String(valeur) === ''
    ? undefined
    : String(valeur);
}

/**
 * Rend les fiches telles qu'écrites, dans l'ordre des données (une donnée rejouée rend la fiche
 * stockée). Deux données du lot sur le même id s'appliquent l'une après l'autre, comme deux
 * enregistrements successifs.
 */
export async function enregistrerLot(
  table: string,
  lot: readonly Record<string, unknown>[],
  utilisateur: string,
  formation = false,
): Promise<Fiche[]> {
  const definition = definitionDeTable(table);
  if (lot.length === 0) return [];
  const depart = Date.now();
  const lignes = lot.map((donnees) => {
    const idFourni = texteFourni(donnees.id);
    return {
      donnees,
      // Un identifiant tiré ici ne désigne aucune fiche stockée : rien à lire, et `add` refuse
      // plutôt que d'écraser.
      nouvelle: idFourni === undefined,
      id: idFourni ?? nouvelIdentifiant(),
      opUuid: texteFourni(donnees.op_uuid) ?? nouvelIdentifiant(),
    };
  });
  return dansTransaction([table, 'journal', 'meta'], 'readwrite', async (t) => {
    const store = t.objectStore(table);
    const aLire = [...new Set(lignes.filter((l) => !l.nouvelle).map((l) => l.id))];
    // Au plus deux attentes de la base : les fiches stockées, puis la fin du journal et les
    // tombstones (souvent déjà en mémoire) ; ensuite toutes les écritures partent d'un bloc.
    const [lues] = await Promise.all([
      Promise.all(aLire.map((id) => requete<Fiche | undefined>(store.get(id)))),
      formation ? undefined : Promise.all([preparerTombstones(t), preparerJournal(t)]),
    ]);
    const courantes = new Map<string, Fiche>();
    lues.forEach((fiche, position) => {
      if (fiche) courantes.set(aLire[position], fiche);
    });
    const index = await indexSiCleChange(definition, store, lignes, courantes, formation);
    const ecritures: Promise<unknown>[] = [];
    const entrees: EntreeAInscrire[] = [];
    const ecrites: Fiche[] = [];
    const idsEcrits: string[] = [];
    try {
      for (const { donnees, nouvelle, id, opUuid } of lignes) {
        const stockee = courantes.get(id);
        if (stockee && stockee.op_uuid === opUuid) {
          ecrites.push(stockee);
          continue;
        }
        // Chaque fiche du lot prend la milliseconde suivante, comme des enregistrements faits
        // l'un après l'autre : la liste, triée par modification, garde l'ordre du lot.
        const instant = instantIso(depart + ecrites.length);
        // Sans version de base, une écriture locale ne peut pas être en conflit.
        const { nouvelleVersion } = decisionVersion(stockee ? versionLue(stockee) : null, null);
        const fiche: Fiche = {
          ...stockee,
          ...donnees,
          id,
          op_uuid: opUuid,
          version_enregistrement: nouvelleVersion,
          cree_le: stockee?.cree_le ?? instant,
          modifie_le: instant,
          est_formation: formation,
        };
        if (index) {
          const autre = ficheEnDouble(definition, index, fiche, stockee?.[definition.champCle]);
          if (autre) throw new CleDejaAttribuee(messageCleEnDouble(definition, autre));
          reindexer(index, definition.champCle, stockee, fiche);
        }
        ecritures.push(requete(nouvelle ? store.add(fiche) : store.put(fiche)));
        courantes.set(id, fiche);
        ecrites.push(fiche);
        idsEcrits.push(id);
        entrees.push({
          utilisateur,
          action: stockee ? 'MODIFICATION' : 'CREATION',
          cible: `${table}:${id}`,
          details: `version=${fiche.version_enregistrement}`,
        });
      }
    } catch (erreur) {
      // Une fiche que la base ne sait pas ranger, ou dont la clé est prise : la transaction est
      // annulée, et les écritures déjà émises échouent avec elle sans que personne ne les attende.
      void Promise.allSettled(ecritures);
      throw erreur;
    }
    // Les écritures d'entraînement ne laissent aucune trace et ne ressuscitent rien.
    if (!formation && entrees.length > 0) {
      ecritures.push(
        leverTombstonesPrepare(t, table, idsEcrits),
        ajouterEntreesPreparees(t, entrees).ecriture,
      );
    }
    validerDesQuePossible(t);
    await Promise.all(ecritures);
    return ecrites;
  });
}
