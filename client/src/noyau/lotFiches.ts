/**
 * Écriture d'un lot de fiches d'une table : chaque fiche suit la règle de l'upsert (idempotence
 * sur op_uuid, version, levée du tombstone, entrée du journal), et tout le lot est validé dans
 * une seule transaction, ou rien. Tous les écrivains en masse passent par ici : une transaction
 * par fiche coûte, dans WebKit, bien plus que l'écriture elle-même.
 */
import { dansTransaction } from './baseDeDonnees';
import { definitionDeTable } from './catalogueModules';
import { autreFicheDeCle, clesATenir, deplacerCle } from './clesStockees';
import { CleDejaAttribuee, messageCleEnDouble, normaliserCle } from './clesUniques';
import type { Fiche } from './fiche';
import { instantIso, nouvelIdentifiant } from './identifiants';
import { ajouterEntreesPreparees, preparerJournal, type EntreeAInscrire } from './journal';
import { requete, validerDesQuePossible } from './requetes';
import { leverTombstonesPrepare, preparerTombstones } from './tombstones';
import { decisionVersion, versionLue } from './versionFiche';

/** Fiches par transaction pour les écrivains en masse : la progression avance d'autant. */
export const TAILLE_LOT_ECRITURE = 250;

/** Une fiche du lot prend une clé que sa version stockée n'avait pas. */
function cleChange(
  champ: string,
  lot: readonly { donnees: Record<string, unknown>; id: string }[],
  courantes: ReadonlyMap<string, Fiche>,
): boolean {
  return lot.some(({ donnees, id }) => {
    const stockee = courantes.get(id);
    return normaliserCle({ ...stockee, ...donnees }[champ]) !== normaliserCle(stockee?.[champ]);
  });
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
    const champ = definition.champCle;
    const cles = await clesATenir(t, table, formation, cleChange(champ, lignes, courantes));
    let cleEnDouble: { autre: string; cle: unknown } | undefined;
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
        if (cles) {
          // Une fiche qui garde sa clé n'est jamais refusée, même si un doublon plus ancien
          // existe : on ne bloque pas la correction des autres champs.
          const avant = normaliserCle(stockee?.[champ]);
          const apres = normaliserCle(fiche[champ]);
          const autre = apres && apres !== avant ? autreFicheDeCle(cles, apres, id) : undefined;
          if (autre) {
            cleEnDouble = { autre, cle: fiche[champ] };
            break;
          }
          deplacerCle(cles, id, avant, apres);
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
      // Une fiche que la base ne sait pas ranger : la transaction est annulée, et les écritures
      // déjà émises échouent avec elle sans que personne ne les attende.
      void Promise.allSettled(ecritures);
      throw erreur;
    }
    if (cleEnDouble) {
      void Promise.allSettled(ecritures);
      // Lue après les écritures émises : la fiche qui porte la clé peut être du lot même.
      const autre = await requete<Fiche | undefined>(store.get(cleEnDouble.autre));
      throw new CleDejaAttribuee(
        messageCleEnDouble(definition, autre ?? { [champ]: cleEnDouble.cle }),
      );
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
