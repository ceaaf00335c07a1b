/** Sauvegarde complète du poste : structure et cinq tables, chiffrées puis remises à la sortie des fichiers. */
import { texteVersBase64 } from '../documents/base64';
import { enregistrerFichier } from '../documents/enregistrementFichier';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { instantIso } from '../noyau/identifiants';
import { infosApplication } from '../noyau/infosApplication';
import type { Structure } from '../noyau/structure';
import { chiffrerSauvegarde, texteEnveloppe } from './chiffrementSauvegarde';

export const nomFichierSauvegarde = (instantMs: number) =>
  `${infosApplication.prefixeHwid.toLowerCase()}-sauvegarde-${instantMs}.tandik.json`;

/** Contenu en clair : comptes, journal et préférences de l'appareil n'en font jamais partie. */
export async function contenuSauvegarde(
  donnees: SourceDonnees,
  structure: Structure,
): Promise<Record<string, unknown>> {
  return {
    application: infosApplication.identifiantPaquet,
    exporte_le: instantIso(),
    structure,
    ...(await donnees.lireToutesLesTables()),
  };
}

/**
 * Lecture, chiffrement et encodage lèvent leur erreur (la boîte de dialogue reste ouverte) ;
 * l'échec de l'écriture du fichier, lui, est rendu comme message de l'écran.
 */
export async function exporterSauvegarde(
  phrase: string,
  donnees: SourceDonnees,
  structure: Structure,
): Promise<{ ok: boolean; message: string }> {
  const enveloppe = await chiffrerSauvegarde(await contenuSauvegarde(donnees, structure), phrase);
  const resultat = await enregistrerFichier(
    nomFichierSauvegarde(Date.now()),
    'application/json',
    texteVersBase64(texteEnveloppe(enveloppe)),
    false,
  );
  return resultat.ok
    ? { ok: true, message: `Sauvegarde chiffrée AES-256-GCM créée. ${resultat.message}` }
    : { ok: false, message: resultat.message };
}
