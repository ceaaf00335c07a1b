/**
 * Documents officiels du catalogue que l'application sait produire : l'identifiant du document
 * dit où se trouve son action (fiche ou outils de la liste) et quel travail elle lance.
 */
import { catalogueModules } from '../noyau/catalogueModules';
import type { DefinitionDocument, DefinitionModule } from '../noyau/definitions';

export type TravailOfficiel = 'bulletin' | 'bulletins-mois' | 'livre-paie' | 'dossier-complet';

export interface ActionOfficielle {
  document: DefinitionDocument;
  travail: TravailOfficiel;
  libelle: string;
  testId: string;
}

const SUR_LA_FICHE: Readonly<Record<string, [TravailOfficiel, string]>> = {
  'bulletin-paie-a4': ['bulletin', 'Bulletin de paie'],
  'dossier-complet-salarie-a4': ['dossier-complet', 'Dossier complet'],
};

/** Un document d'une fiche peut aussi se produire en lot pour une période, depuis la liste. */
const DANS_LA_LISTE: Readonly<Record<string, [TravailOfficiel, string, string]>> = {
  'bulletin-paie-a4': ['bulletins-mois', 'Bulletins du mois', '-mois'],
  'etat-salaires-a4': ['livre-paie', 'Livre de paie', ''],
};

export const actionsFiche = (definition: DefinitionModule): ActionOfficielle[] =>
  definition.documents.flatMap((document) => {
    const action = SUR_LA_FICHE[document.id];
    return action
      ? [{ document, travail: action[0], libelle: action[1], testId: `document-${document.id}` }]
      : [];
  });

export const actionsListe = (definition: DefinitionModule): ActionOfficielle[] =>
  definition.documents.flatMap((document) => {
    const action = DANS_LA_LISTE[document.id];
    return action
      ? [
          {
            document,
            travail: action[0],
            libelle: action[1],
            testId: `document-${document.id}${action[2]}`,
          },
        ]
      : [];
  });

/** Table des dossiers à laquelle renvoie le matricule d'un module rattaché. */
export function tableDesDossiers(definition: DefinitionModule): string | undefined {
  const lien = definition.champs.find((c) => c.cle === definition.champLien);
  return lien?.reference;
}

/** Modules dont les fiches se rattachent par matricule aux dossiers de cette table. */
export const modulesRattaches = (tableDossiers: string): DefinitionModule[] =>
  catalogueModules.filter((m) => m.champLien && tableDesDossiers(m) === tableDossiers);
