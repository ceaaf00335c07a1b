/**
 * Demande faite d'ailleurs que de l'espace d'un module (tableau de bord, modifications refusées)
 * et remise à cet espace : il la prend dès qu'il est affiché sur ce module, ou aussitôt s'il
 * l'est déjà. Une seule demande attend à la fois, la dernière.
 */
import type { Fiche } from '../noyau/fiche';

export interface DemandeVersModule {
  demander(moduleId: string, fiche: Fiche): void;
  /**
   * `recevoir` rend vrai s'il a pris la fiche : la demande est alors retirée ; sinon (une saisie
   * en cours à ne pas écraser) elle attend. Rend de quoi cesser de suivre.
   */
  suivre(moduleId: string, recevoir: (fiche: Fiche) => boolean): () => void;
}

export function demandeVersModule(): DemandeVersModule {
  let enAttente: { moduleId: string; fiche: Fiche } | null = null;
  const preneurs = new Set<() => void>();
  return {
    demander(moduleId, fiche) {
      enAttente = { moduleId, fiche };
      for (const prendre of preneurs) prendre();
    },
    suivre(moduleId, recevoir) {
      const prendre = () => {
        if (enAttente?.moduleId === moduleId && recevoir(enAttente.fiche)) enAttente = null;
      };
      preneurs.add(prendre);
      prendre();
      return () => preneurs.delete(prendre);
    },
  };
}
