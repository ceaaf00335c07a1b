/**
 * Une écriture à la fois : un double clic, ou un second clic avant le nouveau rendu, ne relance
 * pas l'écriture (ni fiche en double, ni seconde entrée du journal). L'état sert à griser le bouton.
 */
import { useCallback, useRef, useState } from 'preact/hooks';

export function useEcritureUnique(): [boolean, (travail: () => Promise<void>) => Promise<void>] {
  const enCours = useRef(false);
  const [affiche, setAffiche] = useState(false);
  const lancer = useCallback(async (travail: () => Promise<void>) => {
    if (enCours.current) return;
    enCours.current = true;
    setAffiche(true);
    try {
      await travail();
    } finally {
      enCours.current = false;
      setAffiche(false);
    }
  }, []);
  return [affiche, lancer];
}
