/** Titre officiel en PDF, enregistré sans être ouvert : l'écran de formation en montre le message. */
import { definitionTitrePdf } from './definitionTitrePdf';
import { textesTitre, type DemandeTitre } from './demandeTitre';
import { enregistrerFichier, type ResultatEnregistrement } from './enregistrementFichier';
import { rendrePdfBase64 } from './rendrePdf';

export async function genererTitrePdf(demande: DemandeTitre): Promise<ResultatEnregistrement> {
  try {
    const base64 = await rendrePdfBase64(definitionTitrePdf(demande));
    return await enregistrerFichier(
      textesTitre(demande).nomFichier,
      'application/pdf',
      base64,
      false,
    );
  } catch (erreur) {
    const detail = erreur instanceof Error ? erreur.message : String(erreur);
    return { ok: false, message: `Création du PDF impossible : ${detail}` };
  }
}
