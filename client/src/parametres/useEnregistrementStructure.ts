/** L'unique enregistrement de l'écran : structure en mémoire, base, journal, message, puis partage. */
import { useCallback } from 'preact/hooks';
import { useCoquille } from '../coquille/contexteCoquille';
import type { Structure } from '../noyau/structure';

export const MESSAGE_PARAMETRES_ENREGISTRES = 'Identité et préférences documentaires enregistrées.';

export type EnregistrerStructure = (structure: Structure, message?: string) => Promise<void>;

export function useEnregistrementStructure(
  signaler: (message: string) => void,
): EnregistrerStructure {
  const { donnees, compte, definirStructure, cyclePartage } = useCoquille();
  return useCallback(
    async (structure, message = MESSAGE_PARAMETRES_ENREGISTRES) => {
      definirStructure(structure);
      try {
        await donnees.enregistrerStructure(structure, compte.identifiant || 'proprietaire');
      } catch (e) {
        // Un enregistrement refusé ne s'annonce jamais comme réussi.
        signaler(
          `Enregistrement des paramètres impossible : ${e instanceof Error ? e.message : String(e)}`,
        );
        return;
      }
      signaler(message);
      await cyclePartage?.();
    },
    [donnees, compte.identifiant, definirStructure, cyclePartage, signaler],
  );
}
