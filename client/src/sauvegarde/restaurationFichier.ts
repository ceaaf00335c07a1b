/** Restauration depuis le texte d'un fichier de sauvegarde : déchiffrer, puis remplacer en bloc. */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { fusionnerStructure, type Structure } from '../noyau/structure';
import { dechiffrerSauvegarde, MESSAGE_SAUVEGARDE_INVALIDE } from './chiffrementSauvegarde';

export interface ResultatRestaurationFichier {
  message: string;
  /** Identité reprise du fichier, à substituer à celle que tient la coquille. */
  structure?: Structure;
}

/** Toute erreur devient le même message : le fichier ne dit pas pourquoi il est refusé. */
export async function restaurerDepuisFichier(
  texte: string,
  phrase: string,
  donnees: SourceDonnees,
  utilisateur: string,
): Promise<ResultatRestaurationFichier> {
  let resultat;
  try {
    const contenu = await dechiffrerSauvegarde(JSON.parse(texte), phrase);
    resultat = await donnees.restaurerSauvegarde(contenu, utilisateur);
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
  const message = `Sauvegarde restaurée\u00a0: ${resultat.tablesRestaurees} module(s), ${resultat.lignesRestaurees} fiche(s).`;
  return resultat.structure
    ? { message, structure: fusionnerStructure(resultat.structure) }
    : { message };
}
