/** Rendu PDF par pdfmake, chargé avec ses polices Roboto au premier document seulement. */
import type { DefinitionModule } from '../noyau/definitions';
import type { Structure } from '../noyau/structure';
import { construireDefinitionPdf, type DefinitionPdf } from './definitionPdf';
import type { DescriptionDocument } from './descriptionDocument';
import { enregistrerFichier, type ResultatEnregistrement } from './enregistrementFichier';
import { decrireFicheVierge, nomFichierVierge, orientationVierge } from './ficheVierge';
import type { Orientation } from './orientation';

interface EcrivainPdf {
  vfs?: Record<string, string>;
  createPdf(definition: DefinitionPdf): { getBase64(rappel: (base64: string) => void): void };
}

let chargement: Promise<EcrivainPdf> | null = null;

/** L'écrivain et ses polices arrivent en parallèle, une fois pour toute la séance. */
function chargerEcrivain(): Promise<EcrivainPdf> {
  chargement ??= Promise.all([
    import('pdfmake/build/pdfmake'),
    import('pdfmake/build/vfs_fonts'),
  ]).then(([module, polices]) => {
    const ecrivain = ((module as { default?: EcrivainPdf }).default ?? module) as EcrivainPdf;
    ecrivain.vfs = ((polices as { default?: Record<string, string> }).default ?? polices) as Record<
      string,
      string
    >;
    return ecrivain;
  });
  // Un échec de chargement n'est pas retenu : le prochain document réessaie.
  chargement.catch(() => {
    chargement = null;
  });
  return chargement;
}

export async function rendrePdfBase64(definition: DefinitionPdf): Promise<string> {
  const ecrivain = await chargerEcrivain();
  return new Promise((resoudre, rejeter) => {
    try {
      ecrivain.createPdf(definition).getBase64(resoudre);
    } catch (e) {
      rejeter(e);
    }
  });
}

export type ResultatExportPdf = ResultatEnregistrement & { definition: DefinitionPdf };

export async function exporterPdf(
  description: DescriptionDocument,
  nomFichier: string,
  ouvrirApres: boolean,
): Promise<ResultatExportPdf> {
  const nom = nomFichier.toLowerCase().endsWith('.pdf') ? nomFichier : `${nomFichier}.pdf`;
  const definition = construireDefinitionPdf(description);
  const base64 = await rendrePdfBase64(definition);
  const resultat = await enregistrerFichier(nom, 'application/pdf', base64, ouvrirApres);
  return { ...resultat, definition };
}

export function exporterFicheVierge(
  definition: DefinitionModule,
  structure: Structure,
  orientation?: Orientation,
): Promise<ResultatExportPdf> {
  const choisie = orientationVierge(orientation);
  return exporterPdf(
    decrireFicheVierge(definition, structure, choisie),
    nomFichierVierge(definition, choisie),
    false,
  );
}
