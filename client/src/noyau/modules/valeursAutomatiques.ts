import { dateDuJour } from '../dates';

/** Valeur proposée pour toute date d'une nouvelle fiche. */
export const aujourdHui = (): string => dateDuJour();

/**
 * Numéro proposé « {prefixe}-{année}-{4 derniers chiffres de l'horloge en ms} ».
 * Il se répète toutes les 10 secondes : c'est une proposition modifiable, pas une clé.
 */
export function numeroAutomatique(prefixe: string): () => string {
  return () => {
    const maintenant = Date.now();
    const annee = new Date(maintenant).getFullYear();
    return `${prefixe}-${annee}-${String(maintenant).slice(-4)}`;
  };
}
