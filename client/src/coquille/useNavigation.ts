/** Navigation du cadre : ouvrir un module, aller à un écran, Retour, et la garde de saisie. */
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { DroitsRole } from '../acces/roles';
import type { SousVue } from '../espace/etatEspace';
import {
  EVENEMENT_FERMETURE_DEMANDEE,
  fermerFenetreHote,
  signalerSaisieHote,
} from '../hote/fenetreHote';
import { ecranAccessible } from './ecransAccessibles';
import {
  depilerHistorique,
  etapeRetour,
  pousserHistorique,
  type EntreeHistorique,
} from './historique';
import type { CleEcran } from './tableEcrans';

export interface EtatNavigation {
  ecran: CleEcran;
  moduleId: string;
  pile: EntreeHistorique[];
  sousVue: SousVue;
  modifie: boolean;
  enAttente: (() => void) | null;
  menuModulesOuvert: boolean;
  menuPlusOuvert: boolean;
}

/** Obstacles de Retour tenus hors de la navigation (sauvegarde, conflits de synchronisation). */
export interface ObstaclesRetour {
  modaleSauvegardeOuverte: boolean;
  fermerModaleSauvegarde: () => void;
  conflitsEnAttente: boolean;
  viderConflits: () => void;
}

const ETAT_INITIAL: EtatNavigation = {
  ecran: 'accueil',
  moduleId: 'module1',
  pile: [],
  sousVue: 'liste',
  modifie: false,
  enAttente: null,
  menuModulesOuvert: false,
  menuPlusOuvert: false,
};

const SELECTEUR_CALENDRIER = '[data-testid^="calendrier-popover-"]';

function entreeCourante(e: EtatNavigation): EntreeHistorique {
  return e.ecran === 'module' ? { ecran: 'module', moduleId: e.moduleId } : { ecran: e.ecran };
}

function hautDePage(): void {
  window.scrollTo(0, 0);
}

export function useNavigation(droits: DroitsRole, obstacles: ObstaclesRetour) {
  const [etat, setEtat] = useState<EtatNavigation>(ETAT_INITIAL);
  // Les gestionnaires d'événements lisent l'état du moment, pas celui de leur création.
  const courant = useRef(etat);
  const obstaclesCourants = useRef(obstacles);
  obstaclesCourants.current = obstacles;

  // Un signalement qui ne change rien ne provoque pas de nouveau rendu.
  const modifier = useCallback((partiel: Partial<EtatNavigation>) => {
    const avant = courant.current;
    const cles = Object.keys(partiel) as (keyof EtatNavigation)[];
    if (cles.every((cle) => avant[cle] === partiel[cle])) return;
    courant.current = { ...avant, ...partiel };
    setEtat(courant.current);
  }, []);

  const fermerMenus = useCallback(
    () => modifier({ menuModulesOuvert: false, menuPlusOuvert: false }),
    [modifier],
  );

  /** Un formulaire modifié dans l'espace module retient la navigation jusqu'à la réponse de l'utilisateur. */
  const garder = useCallback(
    (action: () => void) => {
      const e = courant.current;
      if (e.ecran === 'module' && e.modifie) {
        modifier({ menuModulesOuvert: false, menuPlusOuvert: false, enAttente: action });
      } else {
        action();
      }
    },
    [modifier],
  );

  const ouvrirModule = useCallback(
    (moduleId: string) =>
      garder(() => {
        const e = courant.current;
        modifier({
          pile: pousserHistorique(e.pile, entreeCourante(e), { ecran: 'module', moduleId }),
          modifie: false,
          sousVue: 'liste',
          moduleId,
          ecran: 'module',
          menuModulesOuvert: false,
          menuPlusOuvert: false,
        });
        hautDePage();
      }),
    [garder, modifier],
  );

  const droitsCourants = useRef(droits);
  droitsCourants.current = droits;

  const allerEcran = useCallback(
    (ecran: CleEcran, reinitialiser = false) => {
      if (!ecranAccessible(ecran, droitsCourants.current)) return;
      garder(() => {
        const e = courant.current;
        modifier({
          pile:
            reinitialiser || ecran === 'accueil'
              ? []
              : pousserHistorique(e.pile, entreeCourante(e), { ecran }),
          modifie: false,
          sousVue: 'liste',
          ecran,
          menuModulesOuvert: false,
          menuPlusOuvert: false,
        });
        hautDePage();
      });
    },
    [garder, modifier],
  );

  // L'espace module ouvert prend le Retour tant qu'il a une superposition ou une sous-vue à fermer.
  const retourEspace = useRef<(() => boolean) | null>(null);

  const retour = useCallback(() => {
    const e = courant.current;
    const o = obstaclesCourants.current;
    const etape = etapeRetour({
      calendrierOuvert: document.querySelector(SELECTEUR_CALENDRIER) !== null,
      navigationEnAttente: e.enAttente !== null,
      modaleSauvegardeOuverte: o.modaleSauvegardeOuverte,
      conflitsEnAttente: o.conflitsEnAttente,
      menuOuvert: e.menuModulesOuvert || e.menuPlusOuvert,
    });
    switch (etape) {
      case 'fermer-calendrier':
        window.dispatchEvent(new Event('tandik-back-cal'));
        return;
      case 'abandonner-navigation':
        modifier({ enAttente: null });
        return;
      case 'fermer-sauvegarde':
        o.fermerModaleSauvegarde();
        return;
      case 'vider-conflits':
        o.viderConflits();
        return;
      case 'fermer-menus':
        fermerMenus();
        return;
      case 'espace-module': {
        if (retourEspace.current?.()) return;
        const { destination, pile } = depilerHistorique(e.pile, entreeCourante(e));
        if (!destination) return;
        modifier({
          pile,
          ecran: destination.ecran,
          moduleId: destination.moduleId ?? e.moduleId,
          sousVue: 'liste',
          modifie: false,
        });
      }
    }
  }, [fermerMenus, modifier]);

  useEffect(() => {
    window.addEventListener('tandik-back', retour);
    return () => window.removeEventListener('tandik-back', retour);
  }, [retour]);

  // La fenêtre de bureau se ferme comme on quitte un écran : même garde, même question.
  useEffect(() => {
    signalerSaisieHote(etat.modifie);
  }, [etat.modifie]);
  useEffect(() => {
    const fermer = () => garder(fermerFenetreHote);
    window.addEventListener(EVENEMENT_FERMETURE_DEMANDEE, fermer);
    return () => {
      window.removeEventListener(EVENEMENT_FERMETURE_DEMANDEE, fermer);
      signalerSaisieHote(false);
    };
  }, [garder]);

  // Actions stables d'un rendu à l'autre : les écrans peuvent les placer dans leurs dépendances.
  const actions = useMemo(
    () => ({
      peutOuvrir: (ecran: CleEcran) => ecranAccessible(ecran, droitsCourants.current),
      basculerMenuModules: () =>
        modifier({ menuModulesOuvert: !courant.current.menuModulesOuvert, menuPlusOuvert: false }),
      basculerMenuPlus: () =>
        modifier({ menuPlusOuvert: !courant.current.menuPlusOuvert, menuModulesOuvert: false }),
      signalerModification: (modifie: boolean) => modifier({ modifie }),
      signalerSousVue: (sousVue: SousVue) => modifier({ sousVue }),
      inscrireRetourModule: (prendre: () => boolean) => {
        retourEspace.current = prendre;
        return () => {
          if (retourEspace.current === prendre) retourEspace.current = null;
        };
      },
      continuerSaisie: () => modifier({ enAttente: null }),
      quitterSansEnregistrer: () => {
        const action = courant.current.enAttente;
        modifier({ enAttente: null, modifie: false });
        action?.();
      },
    }),
    [modifier],
  );

  return { etat, ouvrirModule, allerEcran, fermerMenus, ...actions };
}

export type Navigation = ReturnType<typeof useNavigation>;

/** Demande de Retour des boutons de l'en-tête et de la barre contextuelle. */
export function demanderRetour(): void {
  window.dispatchEvent(new Event('tandik-back'));
}
