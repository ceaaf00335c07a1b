/**
 * Lecture de la table d'un module et de ses tables de référence : si la table n'est pas encore en
 * mémoire, quelques fiches d'abord, puis la liste complète derrière elles.
 */
import { useCallback, useEffect, useMemo, useRef, type Dispatch } from 'preact/hooks';
import { texteErreur } from '../commun/texteErreur';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import { PREMIERES_D_AVANCE } from '../donnees/sourceEnCache';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import type { ActionEspace } from './etatEspace';

const tacheSuivante = () => new Promise<false>((fin) => setTimeout(() => fin(false), 0));

/** Lit une première fois au montage ; rend la relecture, à appeler après chaque écriture. */
export function useLectureModule(
  definition: DefinitionModule,
  source: FichesDuMode,
  envoyer: Dispatch<ActionEspace>,
): () => Promise<void> {
  const tablesDeReference = useMemo(
    () => [...new Set(definition.champs.flatMap((c) => (c.reference ? [c.reference] : [])))],
    [definition],
  );

  // Seule la dernière lecture demandée compte : une plus ancienne arrivée après elle est ignorée.
  const derniereLecture = useRef(0);
  const charger = useCallback(async () => {
    const lecture = ++derniereLecture.current;
    const aJour = () => lecture === derniereLecture.current;
    envoyer({ type: 'lecture' });
    try {
      const complete = Promise.all([
        source.lire(definition.table),
        ...tablesDeReference.map((table) => source.lire(table).catch(() => [] as Fiche[])),
      ]);
      // Table pas encore en mémoire : quelques fiches d'abord, la liste complète derrière elles.
      const dejaLue = await Promise.race([complete.then(() => true), tacheSuivante()]);
      if (!dejaLue) {
        const premieres = source.lirePremieres(definition.table, PREMIERES_D_AVANCE);
        const avance = await Promise.race([complete.then(() => null), premieres.catch(() => null)]);
        if (avance?.length && aJour()) envoyer({ type: 'luEnPartie', fiches: avance });
      }
      const [lues, ...references] = await complete;
      if (!aJour()) return;
      envoyer({
        type: 'lu',
        fiches: lues,
        tablesReferencees: Object.fromEntries(tablesDeReference.map((t, i) => [t, references[i]])),
      });
    } catch (e) {
      if (!aJour()) return;
      envoyer({
        type: 'lectureImpossible',
        message: `Lecture des données impossible : ${texteErreur(e)}`,
      });
    }
  }, [source, definition, tablesDeReference, envoyer]);

  useEffect(() => {
    void charger();
  }, [charger]);

  return charger;
}
