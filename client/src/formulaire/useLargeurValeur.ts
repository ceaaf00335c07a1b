/**
 * Une saisie qui doit se lire entière (matricule, référence, nom, téléphone) réserve la largeur
 * de son texte ; un identifiant réserve au moins celle d'un identifiant courant, pour que la ligne
 * ne bouge pas à chaque frappe. La mesure se fait dans la police réelle du champ, quel que soit
 * le moteur d'affichage.
 */
import type { RefObject } from 'preact';
import { useLayoutEffect } from 'preact/hooks';
import { infosApplication } from '../noyau/infosApplication';

export const MODELE_IDENTIFIANT = `${infosApplication.prefixeHwid}-0000-000`;

let contexte: CanvasRenderingContext2D | null | undefined;

function contexteMesure(): CanvasRenderingContext2D | null {
  if (contexte === undefined) {
    try {
      contexte = document.createElement('canvas').getContext('2d');
    } catch {
      contexte = null;
    }
  }
  return contexte;
}

export function useLargeurValeur(
  champ: RefObject<HTMLInputElement>,
  texte: string,
  modele: string,
  actif: boolean,
): void {
  useLayoutEffect(() => {
    const element = champ.current;
    const mesure = actif && element ? contexteMesure() : null;
    if (!element || !mesure) return;
    const style = getComputedStyle(element);
    // Le raccourci `font` calculé peut être vide : la police est recomposée de ses parties.
    mesure.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const texteLargeur = Math.max(
      mesure.measureText(texte).width,
      mesure.measureText(modele).width,
    );
    const marges = [
      style.paddingLeft,
      style.paddingRight,
      style.borderLeftWidth,
      style.borderRightWidth,
    ].reduce((total, valeur) => total + (parseFloat(valeur) || 0), 0);
    // Un pixel de plus : l'arrondi du moteur ne doit pas cacher le dernier caractère.
    const largeur = Math.ceil(texteLargeur + marges) + 1;
    element.style.setProperty('--tandik-largeur-valeur', `${largeur}px`);
    // Place que le moteur garde en plus dans le champ (flèche des suggestions…) : ajoutée telle
    // qu'il la montre, la valeur ayant alors encore sa largeur mesurée.
    const cache = element.scrollWidth - element.clientWidth;
    if (cache > 0 && element.offsetWidth <= largeur + 1)
      element.style.setProperty('--tandik-largeur-valeur', `${largeur + cache}px`);
  }, [champ, texte, modele, actif]);
}
