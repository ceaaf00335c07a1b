/**
 * Fin de session automatique après inactivité ou long séjour en arrière-plan : verrouillage sur
 * le poste principal, déconnexion du Wi-Fi sur un appareil secondaire.
 */
import { INTERVALLE_CONTROLE_INACTIVITE_MS, inactiviteDepassee } from './inactivite';

export type CauseInactivite = 'inactivite' | 'arriere-plan';

/** Installe la surveillance et rend la fonction qui la retire (à la fin de la session). */
export function surveillanceInactivite(
  limiteMs: number,
  expirer: (cause: CauseInactivite) => void,
): () => void {
  let derniereActivite = Date.now();
  let debutArrierePlan = 0;

  const activite = () => {
    derniereActivite = Date.now();
  };

  const controle = window.setInterval(() => {
    if (Date.now() - derniereActivite >= limiteMs) expirer('inactivite');
  }, INTERVALLE_CONTROLE_INACTIVITE_MS);

  // Revenir sur la page ne compte pas comme une activité.
  const visibilite = () => {
    if (document.visibilityState === 'hidden') {
      debutArrierePlan = Date.now();
    } else if (inactiviteDepassee(debutArrierePlan, Date.now(), limiteMs)) {
      expirer('arriere-plan');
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
