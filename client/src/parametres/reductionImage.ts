/**
 * Visuel importé dans les paramètres, ramené à 1 000 px au plus sur son grand côté : une photo de
 * plusieurs mégaoctets voyagerait sinon dans chaque sauvegarde et chaque instantané du partage.
 */
export const COTE_MAX_IMAGE = 1000;

export function dimensionsReduites(
  largeur: number,
  hauteur: number,
  coteMax = COTE_MAX_IMAGE,
): { largeur: number; hauteur: number } {
  const rapport = Math.min(1, coteMax / Math.max(largeur, hauteur));
  return {
    largeur: Math.max(1, Math.round(largeur * rapport)),
    hauteur: Math.max(1, Math.round(hauteur * rapport)),
  };
}

/** Le PDF ne lit que le PNG et le JPEG : le WebP devient un PNG, qui garde la transparence. */
export const formatConserve = (type: string) =>
  type === 'image/jpeg' ? 'image/jpeg' : 'image/png';

function lireEnDataUrl(fichier: Blob): Promise<string> {
  return new Promise((resolve, reject) => {
    const lecteur = new FileReader();
    lecteur.onload = () => resolve(String(lecteur.result));
    lecteur.onerror = () => reject(lecteur.error ?? new Error('Lecture impossible'));
    lecteur.readAsDataURL(fichier);
  });
}

/** Échoue quand le fichier n'est pas une image lisible. */
export async function imageReduite(fichier: File): Promise<string> {
  const image = await createImageBitmap(fichier);
  try {
    const { largeur, hauteur } = dimensionsReduites(image.width, image.height);
    const format = formatConserve(fichier.type);
    // Une image déjà assez petite et lisible par le PDF garde ses octets d'origine.
    if (largeur === image.width && hauteur === image.height && format === fichier.type) {
      return await lireEnDataUrl(fichier);
    }
    const toile = document.createElement('canvas');
    toile.width = largeur;
    toile.height = hauteur;
    const contexte = toile.getContext('2d');
    if (!contexte) throw new Error('Dessin impossible');
    contexte.imageSmoothingQuality = 'high';
    contexte.drawImage(image, 0, 0, largeur, hauteur);
    return toile.toDataURL(format, 0.92);
  } finally {
    image.close();
  }
}
