/** Verrouillage automatique du poste principal après inactivité ou long séjour en arrière-plan. */
import {
  INTERVALLE_CONTROLE_INACTIVITE_MS,
  LIMITE_INACTIVITE_PRINCIPAL_MS,
  inactiviteDepassee,
} from './inactivite';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { RAISON_ARRIERE_PLAN, RAISON_INACTIVITE, verrouillerSession } from './session';

/** Installe la surveillance et rend la fonction qui la retire (au verrouillage). */
export function surveillanceInactivite(donnees: SourceDonnees): () => void {
  let derniereActivite = Date.now();
  let debutArrierePlan = 0;

  const activite = () => {
    derniereActivite = Date.now();
  };

  const controle = window.setInterval(() => {
    if (Date.now() - derniereActivite >= LIMITE_INACTIVITE_PRINCIPAL_MS) {
      verrouillerSession(donnees, RAISON_INACTIVITE);
    }
  }, INTERVALLE_CONTROLE_INACTIVITE_MS);

  // Revenir sur la page ne compte pas comme une activité.
  const visibilite = () => {
    if (document.visibilityState === 'hidden') {
      debutArrierePlan = Date.now();
    } else if (inactiviteDepassee(debutArrierePlan, Date.now())) {
      verrouillerSession(donnees, RAISON_ARRIERE_PLAN);
    } else {
      debutArrierePlan = 0;
    }
  };

  window.addEventListener('pointerdown', activite, true);
  window.addEventListener('keydown', activite, true);
  document.addEventListener('visibilitychange', visibilite);
  return () => {
    window.clearInterval(controle);
    window.removeEventListener('pointerdown', activite, true);
    window.removeEventListener('keydown', activite, true);
    document.removeEventListener('visibilitychange', visibilite);
  };
}
