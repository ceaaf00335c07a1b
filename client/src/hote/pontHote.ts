/**
 * Pont vers l'hôte de bureau. La page servie par l'hôte reçoit `window.tandikHote` avant ses
 * propres scripts ; ailleurs (navigateur d'un appareil secondaire, tests) il n'existe pas.
 */

export type ArgumentsCommande = Record<string, string | boolean | number>;

interface HoteBureau {
  appeler(nom: string, args: ArgumentsCommande): Promise<string | null>;
  /** Saisie non enregistrée : la fermeture de la fenêtre demandera d'abord à la page. */
  signalerSaisie(enCours: boolean): void;
  fermerFenetre(): void;
}

declare global {
  interface Window {
    tandikHote?: HoteBureau;
  }
}

export function hotePresent(): boolean {
  return typeof window !== 'undefined' && window.tandikHote !== undefined;
}

/**
 * Appelle une commande de l'hôte ; résout avec son texte (ou null), rejette avec une Error dont
 * le message est le texte d'erreur français de la commande. Le pont choisit lui-même la voie :
 * le long texte d'une commande qui en attend un (l'instantané de plusieurs mégaoctets) part en
 * corps de requête vers l'hôte, les autres appels en message.
 */
export async function appelerHote(
  nom: string,
  args: ArgumentsCommande = {},
): Promise<string | null> {
  const hote = window.tandikHote;
  if (!hote) throw new Error("Cette commande n'est disponible que dans l'application de bureau.");
  try {
    return await hote.appeler(nom, args);
  } catch (erreur) {
    throw new Error(erreur instanceof Error ? erreur.message : String(erreur), { cause: erreur });
  }
}
