/** Modèle de navigation : une table constante, indexée par écran. Le cadre n'en lit que quatre champs. */

export type CleEcran =
  'accueil' | 'module' | 'parametres' | 'equipe' | 'journal' | 'formation' | 'aide' | 'apropos';

export interface DefinitionEcran {
  role: 'racine' | 'module_principal' | 'secondaire';
  titreDefaut: string;
  estSecondaire: boolean;
  afficherBarreContextuelle: boolean;
  afficherBarreInferieure: boolean;
  afficherBoutonAccueil: boolean;
  protectionSaisie: boolean;
  barresRequises: string[];
  pointsEntree: string[];
  destinationsSortie: string[];
  comportementRetour: string;
  comportementFermer: string;
}

function ecranSecondaire(
  titreDefaut: string,
  pointsEntree: string[],
  destinationsSortie: string[],
  comportementRetour: string,
): DefinitionEcran {
  return {
    role: 'secondaire',
    titreDefaut,
    estSecondaire: true,
    afficherBarreContextuelle: true,
    afficherBarreInferieure: false,
    afficherBoutonAccueil: true,
    protectionSaisie: false,
    barresRequises: ['superieure', 'contextuelle'],
    pointsEntree,
    destinationsSortie,
    comportementRetour,
    comportementFermer: "Revient à l'écran précédent",
  };
}

export const tableEcrans: Record<CleEcran, DefinitionEcran> = {
  accueil: {
    role: 'racine',
    titreDefaut: 'Tableau de bord',
    estSecondaire: false,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: false,
    protectionSaisie: false,
    barresRequises: ['superieure', 'inferieure'],
    pointsEntree: ['demarrage', 'menu_modules', 'menu_plus', 'bouton_accueil'],
    destinationsSortie: [
      'module',
      'parametres',
      'equipe',
      'journal',
      'formation',
      'aide',
      'apropos',
    ],
    comportementRetour: 'Aucun bouton Retour fictif à la racine',
    comportementFermer: 'N/A (racine)',
  },
  module: {
    role: 'module_principal',
    titreDefaut: 'Module métier',
    estSecondaire: false,
    afficherBarreContextuelle: false,
    afficherBarreInferieure: true,
    afficherBoutonAccueil: true,
    protectionSaisie: true,
    barresRequises: ['superieure', 'inferieure'],
    pointsEntree: ['barre_inferieure', 'menu_modules', 'menu_plus', 'accueil'],
    destinationsSortie: ['formulaire', 'fiche', 'apercu_pdf', 'accueil', 'precedent'],
    comportementRetour:
      "Dépile l'historique réel ou ferme la sous-vue (formulaire/fiche/PDF) avec conservation du contexte",
    comportementFermer: 'Ferme la sous-vue active sans perte silencieuse',
  },
  parametres: ecranSecondaire(
    'Paramètres',
    ['menu_modules', 'menu_plus', 'barre_superieure'],
    ['precedent', 'accueil'],
    "Dépile l'historique réel sans perte de contexte",
  ),
  equipe: ecranSecondaire(
    'Équipe & Wi-Fi local',
    ['menu_modules', 'menu_plus'],
    ['precedent', 'accueil'],
    "Dépile l'historique réel",
  ),
  journal: ecranSecondaire(
    "Journal d'audit SHA-256",
    ['menu_modules', 'menu_plus'],
    ['precedent', 'accueil'],
    "Dépile l'historique réel",
  ),
  formation: ecranSecondaire(
    'Formation hors ligne',
    ['menu_modules', 'menu_plus', 'module'],
    ['precedent', 'accueil', 'apercu_pdf'],
    "Dépile l'historique réel",
  ),
  aide: ecranSecondaire(
    'Aide interactive',
    ['menu_modules', 'menu_plus', 'accueil'],
    ['precedent', 'accueil'],
    "Dépile l'historique réel",
  ),
  apropos: ecranSecondaire(
    'À propos',
    ['menu_modules', 'menu_plus'],
    ['precedent', 'accueil'],
    "Dépile l'historique réel",
  ),
};
