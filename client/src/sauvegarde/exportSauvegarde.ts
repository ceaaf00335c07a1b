/** Sauvegarde complète du poste : structure et cinq tables, chiffrées puis remises à la sortie des fichiers. */
import { texteVersBase64 } from '../documents/base64';
import { enregistrerSortieJournalisee } from '../documents/sortieJournalisee';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { tablesModules } from '../noyau/catalogueModules';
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

const nombreDeFiches = (contenu: Record<string, unknown>) =>
  tablesModules.reduce((total, table) => {
    const fiches = contenu[table];
    return total + (Array.isArray(fiches) ? fiches.length : 0);
  }, 0);

/**
 * Lecture, chiffrement et encodage lèvent leur erreur (la boîte de dialogue reste ouverte) ;
 * l'échec de l'écriture du fichier, lui, est rendu comme message de l'écran. Annulée avant la
 * sortie du fichier, elle ne laisse rien. La sortie est inscrite au journal, jamais la phrase.
 */
export async function exporterSauvegarde(
  phrase: string,
  donnees: SourceDonnees,
  structure: Structure,
  auteur: string,
  signal?: AbortSignal,
): Promise<{ ok: boolean; message: string }> {
  const contenu = await contenuSauvegarde(donnees, structure);
  const enveloppe = await chiffrerSauvegarde(contenu, phrase);
  signal?.throwIfAborted();
  const nom = nomFichierSauvegarde(Date.now());
  const resultat = await enregistrerSortieJournalisee(
    donnees,
    {
      nom,
      typeMime: 'application/json',
      contenuBase64: texteVersBase64(texteEnveloppe(enveloppe)),
    },
    {
      utilisateur: auteur,
      action: 'EXPORT_SAUVEGARDE',
      cible: nom,
      details: `tables=${tablesModules.length};lignes=${nombreDeFiches(contenu)}`,
    },
  );
  return resultat.ok
    ? { ok: true, message: `Sauvegarde chiffrée AES-256-GCM créée. ${resultat.message}` }
    : { ok: false, message: resultat.message };
}
