/** Tables des salariés et des absences, lues une fois par écran qui montre un solde. */
import { useEffect, useState } from 'preact/hooks';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import { lireTablesConges } from '../donnees/soldesConges';
import type { TablesConges } from '../noyau/soldesConges';

/** `null` tant que la lecture n'est pas revenue, ou quand l'écran n'a pas de solde à montrer. */
export function useTablesConges(source: FichesDuMode, actif: boolean): TablesConges | null {
  const [tables, setTables] = useState<TablesConges | null>(null);
  useEffect(() => {
    if (!actif) return;
    let vivant = true;
    void lireTablesConges(source).then((lues) => {
      if (vivant) setTables(lues);
    });
    return () => {
      vivant = false;
    };
  }, [source, actif]);
  return actif ? tables : null;
}
