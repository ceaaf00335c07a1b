/** Fiche de saisie vierge : grille numérotée à remplir sur papier, à reporter ensuite dans l'application. */
import { dateDuJour } from '../noyau/dates';
import type { DefinitionModule } from '../noyau/definitions';
import type { Structure } from '../noyau/structure';
import type { DescriptionDocument } from './descriptionDocument';
import { lireOrientations, profilPage, type Orientation } from './orientation';

export function decrireFicheVierge(
  definition: DefinitionModule,
  structure: Structure,
  orientation: Orientation,
): DescriptionDocument {
  const profil = profilPage(orientation);
  const champs = definition.champs
    .filter((c) => c.type !== 'calcule')
    .slice(0, profil.maxChampsVierge);
  const nombreLignes = orientation === 'portrait' ? 12 : 10;
  return {
    titre: `Fiche de saisie vierge — ${definition.nom}`,
    dateDocument: dateDuJour(),
    structure,
    entetes: ['Repère', ...champs.map((c) => c.libelle), 'Reporté', 'Réf. app'],
    lignes: Array.from({ length: nombreLignes }, (_, k) => [
      String(k + 1),
      ...champs.map(() => ''),
      '[ ]',
      '',
    ]),
    densiteTableau: 'normal',
    signable: false,
    orientation,
  };
}

export const orientationVierge = (orientation?: Orientation): Orientation =>
  orientation ?? lireOrientations().vierge;
