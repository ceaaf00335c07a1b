/** Historique de navigation et ordre de priorité du bouton Retour. */
import type { CleEcran } from './tableEcrans';

export const TAILLE_MAX_HISTORIQUE = 40;

export interface EntreeHistorique {
  ecran: CleEcran;
  moduleId?: string;
  sousRubrique?: string;
}

function memeEntree(a: EntreeHistorique, b: EntreeHistorique): boolean {
  return (
    a.ecran === b.ecran &&
    (a.moduleId ?? '') === (b.moduleId ?? '') &&
    (a.sousRubrique ?? '') === (b.sousRubrique ?? '')
  );
}

/** Rester sur la même entrée ne laisse aucune trace ; sinon la provenance est empilée, 40 au plus. */
export function pousserHistorique(
  pile: EntreeHistorique[],
  depuis: EntreeHistorique,
  vers: EntreeHistorique,
): EntreeHistorique[] {
  if (memeEntree(depuis, vers)) return pile;
  return [...pile, depuis].slice(-TAILLE_MAX_HISTORIQUE);
}

export interface ContexteRetour {
  calendrierOuvert: boolean;
  navigationEnAttente: boolean;
  modaleSauvegardeOuverte: boolean;
  conflitsEnAttente: boolean;
  menuOuvert: boolean;
}

export type EtapeRetour =
  | 'fermer-calendrier'
  | 'abandonner-navigation'
  | 'fermer-sauvegarde'
  | 'vider-conflits'
  | 'fermer-menus'
  | 'espace-module';

/** Premier obstacle que Retour doit lever avant toute navigation, dans l'ordre de priorité. */
export function etapeRetour(contexte: ContexteRetour): EtapeRetour {
  if (contexte.calendrierOuvert) return 'fermer-calendrier';
  if (contexte.navigationEnAttente) return 'abandonner-navigation';
  if (contexte.modaleSauvegardeOuverte) return 'fermer-sauvegarde';
  if (contexte.conflitsEnAttente) return 'vider-conflits';
  if (contexte.menuOuvert) return 'fermer-menus';
  return 'espace-module';
}

export interface ResultatDepilement {
  destination: EntreeHistorique | null;
  pile: EntreeHistorique[];
}

/** Destination de Retour une fois l'espace module passé ; la racine n'a pas de Retour. */
export function depilerHistorique(
  pile: EntreeHistorique[],
  courante: EntreeHistorique,
): ResultatDepilement {
  if (pile.length > 0) {
    return { destination: pile[pile.length - 1], pile: pile.slice(0, -1) };
  }
  if (courante.sousRubrique) {
    return { destination: { ecran: courante.ecran, moduleId: courante.moduleId }, pile };
  }
  if (courante.ecran !== 'accueil') return { destination: { ecran: 'accueil' }, pile };
  return { destination: null, pile };
}
