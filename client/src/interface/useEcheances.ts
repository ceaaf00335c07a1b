/** Échéances du tableau de bord, recalculées à chaque changement de fiche et de réglage. */
import { useEffect, useState } from 'preact/hooks';
import { useCoquille } from '../coquille/contexteCoquille';
import { lireEcheances } from '../donnees/lectureEcheances';
import type { GroupeEcheances } from '../noyau/echeances';
import { joursAvantEcheance } from '../noyau/joursAvantEcheance';

export type EtatEcheances =
  { etat: 'calcul' } | { etat: 'pret'; groupes: GroupeEcheances[] } | { etat: 'erreur' };

export function useEcheances(): EtatEcheances {
  const { donnees, comptages, structure } = useCoquille();
  const jours = joursAvantEcheance(structure.joursAvantEcheance);
  const [etat, setEtat] = useState<EtatEcheances>({ etat: 'calcul' });

  // Les compteurs sont recomptés après toute écriture de fiche, ici ou venue d'un autre
  // appareil : leur nouvel objet signale que les échéances sont à relire.
  useEffect(() => {
    if (!comptages) return;
    let courant = true;
    lireEcheances(donnees, new Date(), jours).then(
      (groupes) => courant && setEtat({ etat: 'pret', groupes }),
      () => courant && setEtat({ etat: 'erreur' }),
    );
    return () => {
      courant = false;
    };
  }, [donnees, comptages, jours]);

  return etat;
}
