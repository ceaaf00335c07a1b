/**
 * Valeur d'un chiffre clé sur une ligne : quand elle ne tient pas dans sa carte (un total de
 * dizaines de milliards, une carte de téléphone), sa taille est réduite juste assez, jamais coupée.
 */
import { useLayoutEffect, useRef } from 'preact/hooks';
import { useLargeurElement } from './useLargeurElement';

const MARGE = 0.98;

export function ValeurAjustee({ texte, occupe }: { texte: string; occupe: boolean }) {
  const element = useRef<HTMLElement>(null);
  const largeur = useLargeurElement(element, 0);
  useLayoutEffect(() => {
    const valeur = element.current;
    if (!valeur) return;
    valeur.style.fontSize = '';
    const rapport = valeur.clientWidth / valeur.scrollWidth;
    if (rapport >= 1) return;
    const taille = parseFloat(getComputedStyle(valeur).fontSize) * rapport * MARGE;
    valeur.style.fontSize = `${Math.floor(taille * 10) / 10}px`;
  }, [texte, largeur]);
  return (
    <strong ref={element} class="indicateur-valeur" aria-busy={occupe}>
      {texte}
    </strong>
  );
}
