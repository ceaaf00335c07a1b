/** Modèle de navigation : une table constante, indexée par écran, lue par le cadre. */

export type CleEcran =
  'accueil' | 'module' | 'parametres' | 'equipe' | 'journal' | 'formation' | 'aide' | 'apropos';

export interface DefinitionEcran {
  titreDefaut: string;
  afficherBarreContextuelle: boolean;
  afficherBarreInferieure: boolean;
  afficherBoutonAccueil: boolean;
}

function ecranSecondaire(titreDefaut: string): DefinitionEcran {
  return {
    titreDefaut,
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
  };
}

export const tableEcrans: Record<CleEcran, DefinitionEcran> = {
  accueil: {
    titreDefaut: 'Tableau de bord',
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: false,
  },
  module: {
    titreDefaut: 'Module métier',
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
  },
  parametres: ecranSecondaire('Paramètres'),
  equipe: ecranSecondaire('Équipe & Wi-Fi local'),
  journal: ecranSecondaire("Journal d'audit SHA-256"),
  formation: ecranSecondaire('Formation hors ligne'),
  aide: ecranSecondaire('Aide interactive'),
  apropos: ecranSecondaire('À propos'),
};
