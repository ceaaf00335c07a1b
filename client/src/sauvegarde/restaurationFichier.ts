/** Restauration depuis le texte d'un fichier de sauvegarde : déchiffrer, puis remplacer en bloc. */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { fusionnerStructure, type Structure } from '../noyau/structure';
import {
  dechiffrerSauvegarde,
  MESSAGE_SAUVEGARDE_INVALIDE,
  SauvegardeRefusee,
} from './chiffrementSauvegarde';

export interface ResultatRestaurationFichier {
  message: string;
  /** Identité reprise du fichier, à substituer à celle que tient la coquille. */
  structure?: Structure;
}

export interface SuiviRestauration {
  /** Annulation demandée pendant le déchiffrement : rien n'est écrit. */
  signal?: AbortSignal;
  /** L'écriture commence : elle ira à son terme, tout ou rien. */
  surEcriture?: () => void;
}

/**
 * Un fichier refusé d'emblée dit pourquoi ; toute autre erreur devient le même message : le
 * fichier ne dit pas pourquoi il ne se déchiffre pas.
 */
export async function restaurerDepuisFichier(
  texte: string,
  phrase: string,
  donnees: SourceDonnees,
  utilisateur: string,
  suivi: SuiviRestauration = {},
): Promise<ResultatRestaurationFichier> {
  let contenu;
  try {
    contenu = await dechiffrerSauvegarde(JSON.parse(texte), phrase);
  } catch (e) {
    throw e instanceof SauvegardeRefusee ? e : new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
  suivi.signal?.throwIfAborted();
  suivi.surEcriture?.();
  let resultat;
  try {
    resultat = await donnees.restaurerSauvegarde(contenu, utilisateur);
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
  const message = `Sauvegarde restaurée\u00a0: ${resultat.tablesRestaurees} module(s), ${resultat.lignesRestaurees} fiche(s).`;
  return resultat.structure
    ? { message, structure: fusionnerStructure(resultat.structure) }
    : { message };
}
