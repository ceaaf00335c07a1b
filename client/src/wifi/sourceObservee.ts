/**
 * Source de données qui signale chacune de ses écritures : le partage Wi-Fi sait ainsi, sans
 * relire la base, si la copie remise à l'hôte est encore à jour. Une méthode ajoutée plus tard
 * à l'interface compte comme écriture tant que son nom ne dit pas une lecture.
 */
import type { SourceDonnees } from '../donnees/sourceDonnees';

const LECTURE = /^(lire|compter|verifier)/;
// Le journal ne voyage pas dans la copie remise à l'hôte.
const SANS_EFFET_PARTAGE = new Set(['journaliser']);

export function sourceObservee(source: SourceDonnees, surEcriture: () => void): SourceDonnees {
  return new Proxy(source, {
    get(cible, nom, recepteur) {
      const valeur: unknown = Reflect.get(cible, nom, recepteur);
      if (typeof nom !== 'string' || typeof valeur !== 'function') return valeur;
      if (LECTURE.test(nom) || SANS_EFFET_PARTAGE.has(nom)) return valeur.bind(cible);
      return async (...args: unknown[]) => {
        try {
          return await (valeur as (...a: unknown[]) => Promise<unknown>).apply(cible, args);
        } finally {
          surEcriture();
        }
      };
    },
  });
}
