/** Entrées d'administration et d'outils, communes aux deux menus et à la barre latérale. */
import type { DroitsRole } from '../acces/roles';
import { ecranAccessible } from '../coquille/ecransAccessibles';
import type { CleEcran } from '../coquille/tableEcrans';

export interface EntreeOutil {
  ecran: CleEcran;
  icone: string;
  /** Libellés du menu des modules, du menu « Plus » et de la barre latérale. */
  menu: string;
  plus: string;
  barre: string;
}

const ENTREES: readonly EntreeOutil[] = [
  { ecran: 'parametres', icone: 'parametres', menu: 'Paramètres', plus: 'Paramètres', barre: '' },
  {
    ecran: 'equipe',
    icone: 'equipe',
    menu: 'Équipe & Wi-Fi',
    plus: 'Équipe & Wi-Fi',
    barre: 'Équipe',
  },
  {
    ecran: 'journal',
    icone: 'journal',
    menu: 'Journal SHA-256',
    plus: 'Audit SHA-256',
    barre: 'Audit',
  },
  {
    ecran: 'formation',
    icone: 'formation',
    menu: 'Formation',
    plus: 'Formation',
    barre: 'Formation',
  },
  { ecran: 'aide', icone: 'aide', menu: 'Aide interactive', plus: 'Aide', barre: 'Aide' },
  { ecran: 'apropos', icone: 'info', menu: 'À propos', plus: 'À propos', barre: 'À propos' },
];

export function entreesOutils(droits: DroitsRole): EntreeOutil[] {
  return ENTREES.filter((e) => ecranAccessible(e.ecran, droits));
}

/** La barre latérale ne porte pas les paramètres : l'en-tête a déjà son bouton. */
export function entreesBarreLaterale(droits: DroitsRole): EntreeOutil[] {
  return entreesOutils(droits).filter((e) => e.barre !== '');
}
