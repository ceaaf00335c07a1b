/**
 * Valeur d'un chiffre clé sur une ligne : quand elle ne tient pas dans sa carte (un total de
 * dizaines de milliards, une carte de téléphone), sa taille est réduite juste assez, jamais coupée.
 */
import { useLayoutEffect, useRef } from 'preact/hooks';

const MARGE = 0.98;

export function ValeurAjustee({ texte, occupe }: { texte: string; occupe: boolean }) {
  const element = useRef<HTMLElement>(null);
  useLayoutEffect(() => {
    const valeur = element.current;
    const carte = valeur?.parentElement;
    if (!valeur || !carte) return;
    const ajuster = () => {
      valeur.style.fontSize = '';
      const rapport = valeur.clientWidth / valeur.scrollWidth;
      if (rapport >= 1) return;
      const taille = parseFloat(getComputedStyle(valeur).fontSize) * rapport * MARGE;
      valeur.style.fontSize = `${Math.floor(taille * 10) / 10}px`;
    };
    ajuster();
    if (typeof ResizeObserver === 'undefined') return;
    const observateur = new ResizeObserver(ajuster);
    observateur.observe(carte);
    return () => observateur.disconnect();
  }, [texte]);
  return (
    <strong ref={element} class="indicateur-valeur" aria-busy={occupe}>
      {texte}
    </strong>
  );
}
