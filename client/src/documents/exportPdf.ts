/** Export d'un document en fichier PDF, remis à l'hôte ou téléchargé. */
import type { DefinitionModule } from '../noyau/definitions';
import type { Structure } from '../noyau/structure';
import { construireDefinitionPdf, type DefinitionPdf } from './definitionPdf';
import type { DescriptionDocument } from './descriptionDocument';
import { enregistrerFichier, type ResultatEnregistrement } from './enregistrementFichier';
import { decrireFicheVierge, orientationVierge } from './ficheVierge';
import { nomPdfVierge } from './nomsFichiers';
import type { Orientation } from './orientation';
import { rendreDescriptionPdf, rendrePartiesPdf, type SuiviRendu } from './rendreDescription';

export type ResultatExportPdf = ResultatEnregistrement & { definition: DefinitionPdf };

export async function exporterPdf(
  description: DescriptionDocument,
  nomFichier: string,
  ouvrirApres: boolean,
): Promise<ResultatExportPdf> {
  const nom = nomFichier.toLowerCase().endsWith('.pdf') ? nomFichier : `${nomFichier}.pdf`;
  const base64 = await rendreDescriptionPdf(description);
  const resultat = await enregistrerFichier(nom, 'application/pdf', base64, ouvrirApres);
  return { ...resultat, definition: construireDefinitionPdf(description) };
}

/** Un document en plusieurs parties, rendu en un seul fichier ; rien n'est gardé une fois écrit. */
export async function exporterPartiesPdf(
  parties: readonly DescriptionDocument[],
  titre: string,
  nomFichier: string,
  suivi: SuiviRendu & { enregistrement?: () => void },
): Promise<ResultatEnregistrement> {
  const base64 = await rendrePartiesPdf(parties, titre, suivi);
  suivi.enregistrement?.();
  return enregistrerFichier(nomFichier, 'application/pdf', base64, false);
}

export function exporterFicheVierge(
  definition: DefinitionModule,
  structure: Structure,
  orientation?: Orientation,
): Promise<ResultatExportPdf> {
  const choisie = orientationVierge(orientation);
  return exporterPdf(
    decrireFicheVierge(definition, structure, choisie),
    nomPdfVierge(definition),
    false,
  );
}
