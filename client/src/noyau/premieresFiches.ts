/**
 * Premières fiches d'un mode, de quoi peindre l'écran sans attendre toute la table : celles
 * dont on connaît les identifiants, ou la plus récemment modifiée d'abord, lues sur l'index
 * « modifie_le ». Des requêtes émises ensemble dans une transaction plutôt qu'un aller-retour
 * par fiche, qui attendrait chaque fois derrière une tranche de la lecture complète en cours.
 */
import { dansTransaction, INDEX_MODIFICATION } from './baseDeDonnees';
import { definitionDeTable } from './catalogueModules';
import type { Fiche } from './fiche';
import { parModification } from './ordreFiches';
import { requete } from './requetes';

/** Date de modification de la n-ième fiche la plus récente (tous modes), ou rien si moins. */
function cleDuRang(index: IDBIndex, rang: number): Promise<IDBValidKey | undefined> {
  const curseur = index.openKeyCursor(null, 'prev');
  let avance = false;
  return new Promise((resolve, reject) => {
    curseur.onerror = () => reject(curseur.error ?? new Error('Lecture par curseur en échec'));
    curseur.onsuccess = () => {
      const position = curseur.result;
      if (!position) return resolve(undefined);
      if (avance || rang === 1) return resolve(position.key);
      avance = true;
      position.advance(rang - 1);
    };
  });
}

/**
 * Au plus `nombre` fiches du mode demandé : toutes celles de ce mode parmi les `nombre` plus
 * récentes de la table (moins si des fiches de l'autre mode s'y mêlent), donc un début exact
 * de la liste complète.
 */
export function lirePremieresFichesDuMode(
  table: string,
  formation: boolean,
  nombre: number,
): Promise<Fiche[]> {
  definitionDeTable(table);
  if (nombre <= 0) return Promise.resolve([]);
  return dansTransaction(table, 'readonly', async (t) => {
    const index = t.objectStore(table).index(INDEX_MODIFICATION);
    const limite = await cleDuRang(index, nombre);
    const plage = limite === undefined ? null : IDBKeyRange.lowerBound(limite);
    const fiches = (await requete(index.getAll(plage))) as Fiche[];
    return fiches
      .filter((fiche) => (fiche.est_formation === true) === formation)
      .sort(parModification)
      .slice(0, nombre);
  });
}

/** Celles des fiches demandées qui existent encore dans ce mode, dans un ordre quelconque. */
export function lireFichesDuModeParIdentifiants(
  table: string,
  formation: boolean,
  ids: readonly string[],
): Promise<Fiche[]> {
  definitionDeTable(table);
  if (ids.length === 0) return Promise.resolve([]);
  return dansTransaction(table, 'readonly', async (t) => {
    const store = t.objectStore(table);
    const lues = await Promise.all(ids.map((id) => requete(store.get(id))));
    return (lues as (Fiche | undefined)[]).filter(
      (fiche): fiche is Fiche =>
        fiche !== undefined && (fiche.est_formation === true) === formation,
    );
  });
}
