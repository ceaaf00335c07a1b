/** Découpage en pages et zoom de l'aperçu A4 : calculs purs, testés sans navigateur. */
import type { Orientation } from './orientation';

export type ModeZoom = 'width' | 'page' | 'manual';

export const ZOOM_MIN = 0.2;
export const ZOOM_MAX = 2;
const PAS_ZOOM = 0.12;
const ECART_SIGNIFICATIF = 0.004;

export const lignesParPage = (o: Orientation) => (o === 'landscape' ? 10 : 16);

export const tailleFeuille = (o: Orientation) =>
  o === 'landscape' ? { largeur: 1123, hauteur: 794 } : { largeur: 794, hauteur: 1123 };

export const nombrePages = (lignes: number, o: Orientation) =>
  Math.max(1, Math.ceil(lignes / lignesParPage(o)));

const borner = (z: number) => Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, z));
const arrondir = (z: number, decimales: number) => Number(z.toFixed(decimales));

/** Zoom ajusté au cadre ; `null` quand il ne faut pas le changer (mode manuel, écart infime). */
export function zoomAjuste(
  mode: ModeZoom,
  actuel: number,
  scene: { largeur: number; hauteur: number },
  feuille: { largeur: number; hauteurContenu: number },
): number | null {
  if (mode === 'manual') return null;
  const largeurDispo = Math.max(240, scene.largeur - 20);
  const hauteurDispo = Math.max(240, scene.hauteur - 20);
  const parLargeur = largeurDispo / feuille.largeur;
  const brut =
    mode === 'width'
      ? Math.min(1, parLargeur)
      : Math.min(1, parLargeur, hauteurDispo / feuille.hauteurContenu);
  const zoom = borner(arrondir(brut, 4));
  return Math.abs(zoom - actuel) > ECART_SIGNIFICATIF ? zoom : null;
}

export const zoomMoins = (z: number) => arrondir(Math.max(ZOOM_MIN, z - PAS_ZOOM), 3);
export const zoomPlus = (z: number) => arrondir(Math.min(ZOOM_MAX, z + PAS_ZOOM), 3);
export const pourcentageZoom = (z: number) => `${Math.round(z * 100)} %`;
