/**
 * Premières fiches d'un mode, la plus récemment modifiée d'abord, lues par un curseur sur
 * l'index « modifie_le » : de quoi peindre l'écran sans attendre toute la table.
 */
import { dansTransaction, INDEX_MODIFICATION } from './baseDeDonnees';
import { definitionDeTable } from './catalogueModules';
import type { Fiche } from './fiche';

export function lirePremieresFichesDuMode(
  table: string,
  formation: boolean,
  nombre: number,
): Promise<Fiche[]> {
  definitionDeTable(table);
  return dansTransaction(table, 'readonly', (t) => {
    const retenues: Fiche[] = [];
    if (nombre <= 0) return Promise.resolve(retenues);
    const curseur = t.objectStore(table).index(INDEX_MODIFICATION).openCursor(null, 'prev');
    return new Promise<Fiche[]>((resolve, reject) => {
      curseur.onerror = () => reject(curseur.error ?? new Error('Lecture par curseur en échec'));
      curseur.onsuccess = () => {
        const position = curseur.result;
        if (!position) return resolve(retenues);
        const fiche = position.value as Fiche;
        if ((fiche.est_formation === true) === formation) retenues.push(fiche);
        if (retenues.length >= nombre) return resolve(retenues);
        position.continue();
      };
    });
  });
}
