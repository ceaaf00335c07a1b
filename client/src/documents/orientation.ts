/** Profils de page A4 et orientation retenue pour chaque type de document, gardée sur l'appareil. */
import { stockageLocal } from '../commun/stockageNavigateur';

export type Orientation = 'portrait' | 'landscape';
export type TypeDocument = 'fiche' | 'liste' | 'vierge';

export interface ProfilPage {
  orientation: Orientation;
  largeurPagePt: number;
  hauteurPagePt: number;
  largeurUtilePt: number;
  margePt: number;
  margeCssMm: number;
  maxColonnes: number;
  maxChampsVierge: number;
  taillePolicePt: number;
}

export type PreferencesOrientation = Record<TypeDocument, Orientation>;

export const CLE_ORIENTATION = 'tandik-doc-orientation-v1';

const PROFILS: Record<Orientation, ProfilPage> = {
  portrait: {
    orientation: 'portrait',
    largeurPagePt: 595.28,
    hauteurPagePt: 841.89,
    largeurUtilePt: 539,
    margePt: 28,
    margeCssMm: 12,
    maxColonnes: 6,
    maxChampsVierge: 5,
    taillePolicePt: 9,
  },
  landscape: {
    orientation: 'landscape',
    largeurPagePt: 841.89,
    hauteurPagePt: 595.28,
    largeurUtilePt: 786,
    margePt: 28,
    margeCssMm: 10,
    maxColonnes: 9,
    maxChampsVierge: 8,
    taillePolicePt: 8.5,
  },
};

export const profilPage = (orientation: Orientation): ProfilPage => PROFILS[orientation];

export const ORIENTATIONS_RECOMMANDEES: Readonly<PreferencesOrientation> = {
  fiche: 'portrait',
  liste: 'landscape',
  vierge: 'landscape',
};

/** Libellé des messages : « Portrait (A4 vertical) ». */
export const libelleOrientation = (o: Orientation) =>
  o === 'landscape' ? 'Paysage (A4 horizontal)' : 'Portrait (A4 vertical)';

/** Libellé imprimé sur la page : « A4 Portrait ». */
export const libelleFormat = (o: Orientation) => (o === 'landscape' ? 'A4 Paysage' : 'A4 Portrait');

/** Nom court : « Portrait » ou « Paysage ». */
export const nomOrientation = (o: Orientation) => (o === 'landscape' ? 'Paysage' : 'Portrait');

export const estOrientation = (v: unknown): v is Orientation =>
  v === 'portrait' || v === 'landscape';

export function lireOrientations(
  stockage: Storage | null = stockageLocal(),
): PreferencesOrientation {
  let brut: unknown;
  try {
    brut = JSON.parse(stockage?.getItem(CLE_ORIENTATION) ?? '');
  } catch {
    brut = null;
  }
  const objet = brut !== null && typeof brut === 'object' ? (brut as Record<string, unknown>) : {};
  const lues = { ...ORIENTATIONS_RECOMMANDEES };
  for (const type of Object.keys(lues) as TypeDocument[]) {
    if (estOrientation(objet[type])) lues[type] = objet[type];
  }
  return lues;
}

export function memoriserOrientation(
  type: TypeDocument,
  orientation: Orientation,
  stockage: Storage | null = stockageLocal(),
): PreferencesOrientation {
  const suivantes = { ...lireOrientations(stockage), [type]: orientation };
  try {
    stockage?.setItem(CLE_ORIENTATION, JSON.stringify(suivantes));
  } catch {
    // Stockage refusé : l'orientation vaut pour ce document seulement.
  }
  return suivantes;
}

export function reinitialiserOrientations(
  stockage: Storage | null = stockageLocal(),
): PreferencesOrientation {
  try {
    stockage?.removeItem(CLE_ORIENTATION);
  } catch {
    // Rien à effacer quand le stockage est refusé.
  }
  return { ...ORIENTATIONS_RECOMMANDEES };
}
