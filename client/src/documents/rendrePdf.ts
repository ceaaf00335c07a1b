/** Rendu PDF par pdfmake, chargé avec ses polices Roboto au premier document seulement. */
import type { DefinitionPdf } from './definitionPdf';

interface EcrivainPdf {
  vfs?: Record<string, string>;
  createPdf(definition: DefinitionPdf): {
    getBase64(
      rappel: (base64: string) => void,
      options?: { progressCallback?: (part: number) => void },
    ): void;
  };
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

/** Chargement avancé pendant que l'utilisateur choisit : le premier document ne l'attend plus. */
export function prechargerEcrivain(): void {
  chargerEcrivain().catch(() => undefined);
}

/** `progression` reçoit la part des pages déjà dessinées (de 0 à 1), après leur mise en page. */
export async function rendrePdfBase64(
  definition: DefinitionPdf,
  progression?: (part: number) => void,
): Promise<string> {
  const ecrivain = await chargerEcrivain();
  return new Promise((resoudre, rejeter) => {
    try {
      ecrivain.createPdf(definition).getBase64(resoudre, { progressCallback: progression });
    } catch (e) {
      rejeter(e);
    }
  });
}
