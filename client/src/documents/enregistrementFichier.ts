/** Sortie de tout fichier produit : commande de l'hôte sur le bureau, téléchargement sinon. */
import { appelerHote, hotePresent } from '../hote/pontHote';
import { base64VersOctets } from './base64';
import { nomDossierApp } from './dossierApplication';

export interface ResultatEnregistrement {
  ok: boolean;
  chemin?: string;
  message: string;
}

const texteErreur = (e: unknown) => (e instanceof Error ? e.message : String(e));

const DELAI_LIBERATION_MS = 1500;

function telecharger(nomFichier: string, typeMime: string, contenuBase64: string) {
  const fichier = new Blob([base64VersOctets(contenuBase64) as BlobPart], { type: typeMime });
  const adresse = URL.createObjectURL(fichier);
  const lien = document.createElement('a');
  lien.href = adresse;
  lien.download = nomFichier;
  lien.style.display = 'none';
  document.body.appendChild(lien);
  lien.click();
  lien.remove();
  setTimeout(() => URL.revokeObjectURL(adresse), DELAI_LIBERATION_MS);
}

export async function enregistrerFichier(
  nomFichier: string,
  typeMime: string,
  contenuBase64: string,
  ouvrirApres: boolean,
): Promise<ResultatEnregistrement> {
  const dossierApp = nomDossierApp();
  if (hotePresent()) {
    try {
      const chemin =
        (await appelerHote('enregistrer_fichier_local', {
          dossierApp,
          nomFichier,
          contenuBase64,
          ouvrirApres,
        })) ?? nomFichier;
      return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
    } catch (e) {
      // Pas de téléchargement de secours : l'hôte a parlé, son refus est la réponse.
      return { ok: false, message: `Échec d'enregistrement Windows : ${texteErreur(e)}` };
    }
  }
  try {
    telecharger(nomFichier, typeMime, contenuBase64);
    return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
  } catch (e) {
    return { ok: false, message: `Échec du téléchargement : ${texteErreur(e)}` };
  }
}

export async function partagerFichier(
  nomFichier: string,
  typeMime: string,
  contenuBase64: string,
  _titre: string,
): Promise<{ ok: boolean; message: string }> {
  const resultat = await enregistrerFichier(nomFichier, typeMime, contenuBase64, false);
  if (!resultat.ok) return resultat;
  return { ok: true, message: `Fichier prêt à partager : ${resultat.chemin ?? nomFichier}` };
}
