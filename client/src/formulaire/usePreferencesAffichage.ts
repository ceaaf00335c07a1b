/** Lit et applique les préférences d'affichage des formulaires au changement de compte ou de disposition. */
import { useEffect } from 'preact/hooks';
import { stockageLocal } from '../commun/stockageNavigateur';
import { appliquerPreferences, lirePreferences, type CibleAffichage } from './preferencesAffichage';

export function ciblePage(telephone: boolean): CibleAffichage {
  return { stockage: stockageLocal(), style: document.documentElement.style, telephone };
}

export function usePreferencesAffichage(compteId: string | null, telephone: boolean): void {
  useEffect(() => {
    const cible = ciblePage(telephone);
    appliquerPreferences(cible, lirePreferences(cible, compteId), compteId);
  }, [compteId, telephone]);
}
