/**
 * Fichier de données de l'organisme (sauvegarde, paquet de synchronisation) remis à la sortie,
 * puis inscrit au journal : c'est là que le Propriétaire cherche qui a sorti les données.
 */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import type { EntreeAInscrire } from '../noyau/journal';
import { enregistrerFichier, type ResultatEnregistrement } from './enregistrementFichier';

export interface FichierSortant {
  nom: string;
  typeMime: string;
  contenuBase64: string;
}

/** N'inscrit que la sortie réussie ; l'échec de l'inscription s'ajoute au message, sans la défaire. */
export async function enregistrerSortieJournalisee(
  donnees: SourceDonnees,
  fichier: FichierSortant,
  entree: EntreeAInscrire,
): Promise<ResultatEnregistrement> {
  const sortie = await enregistrerFichier(
    fichier.nom,
    fichier.typeMime,
    fichier.contenuBase64,
    false,
  );
  if (!sortie.ok) return sortie;
  try {
    await donnees.journaliser(entree.utilisateur, entree.action, entree.cible, entree.details);
    return sortie;
  } catch (e) {
    const raison = e instanceof Error ? e.message : String(e);
    return {
      ...sortie,
      message: `${sortie.message} Inscription au journal impossible : ${raison}`,
    };
  }
}
