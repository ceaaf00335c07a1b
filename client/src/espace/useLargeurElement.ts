/** Largeur intérieure d'un élément, suivie quand la fenêtre ou la mise en page change. */
import { useLayoutEffect, useState, type MutableRef } from 'preact/hooks';

export function useLargeurElement(element: MutableRef<HTMLElement | null>, initiale: number) {
  const [largeur, setLargeur] = useState(initiale);
  useLayoutEffect(() => {
    const cible = element.current;
    if (!cible) return;
    setLargeur(cible.clientWidth);
    if (typeof ResizeObserver === 'undefined') return;
    const observateur = new ResizeObserver(() => setLargeur(cible.clientWidth));
    observateur.observe(cible);
    return () => observateur.disconnect();
  }, [element]);
  return largeur;
}
