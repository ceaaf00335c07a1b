/** Alignement et marges des cellules des tableaux, réglés par module et gardés sur l'appareil. */
import { stockageLocal } from '../commun/stockageNavigateur';

export type AlignementH = 'left' | 'center' | 'right';
export type AlignementV = 'top' | 'middle' | 'bottom';
export type Densite = 'compact' | 'normal' | 'confort';

export interface ReglageCellule {
  h?: AlignementH;
  v?: AlignementV;
  pad?: Densite;
}

export interface AlignementCellule {
  h: AlignementH;
  v: AlignementV;
  pad: Densite;
}

export interface PreferencesAlignement {
  densiteGlobale: Densite;
  colonnes: Record<string, ReglageCellule>;
  cellules: Record<string, ReglageCellule>;
}

export const CLE_ALIGNEMENT = 'tandik-table-align-v1';
export const ID_ENTETE = '__header__';

export const VALEURS_H: readonly AlignementH[] = ['left', 'center', 'right'];
export const VALEURS_V: readonly AlignementV[] = ['top', 'middle', 'bottom'];
export const DENSITES: readonly Densite[] = ['compact', 'normal', 'confort'];

/** Marges d'écran et d'impression HTML (verticale puis horizontale). */
export const MARGES_CSS: Record<Densite, string> = {
  compact: '6px 9px',
  normal: '10px 12px',
  confort: '14px 16px',
};

export const cleCellule = (ficheId: string, cle: string) => `${ficheId}::${cle}`;

export function preferencesAlignementParDefaut(): PreferencesAlignement {
  return { densiteGlobale: 'normal', colonnes: {}, cellules: {} };
}

const estObjet = (v: unknown): v is Record<string, unknown> =>
  v !== null && typeof v === 'object' && !Array.isArray(v);

function normaliserReglage(brut: unknown): ReglageCellule | null {
  if (!estObjet(brut)) return null;
  const reglage: ReglageCellule = {};
  if (VALEURS_H.includes(brut.h as AlignementH)) reglage.h = brut.h as AlignementH;
  if (VALEURS_V.includes(brut.v as AlignementV)) reglage.v = brut.v as AlignementV;
  if (DENSITES.includes(brut.pad as Densite)) reglage.pad = brut.pad as Densite;
  return Object.keys(reglage).length > 0 ? reglage : null;
}

function normaliserTable(brut: unknown): Record<string, ReglageCellule> {
  const table: Record<string, ReglageCellule> = {};
  if (!estObjet(brut)) return table;
  for (const [cle, valeur] of Object.entries(brut)) {
    const reglage = normaliserReglage(valeur);
    if (reglage) table[cle] = reglage;
  }
  return table;
}

export function normaliserAlignement(brut: unknown): PreferencesAlignement {
  if (!estObjet(brut)) return preferencesAlignementParDefaut();
  return {
    densiteGlobale: DENSITES.includes(brut.densiteGlobale as Densite)
      ? (brut.densiteGlobale as Densite)
      : 'normal',
    colonnes: normaliserTable(brut.colonnes),
    cellules: normaliserTable(brut.cellules),
  };
}

function lireTout(stockage: Storage | null): Record<string, PreferencesAlignement> {
  try {
    const brut: unknown = JSON.parse(stockage?.getItem(CLE_ALIGNEMENT) ?? '');
    if (!estObjet(brut)) return {};
    return Object.fromEntries(Object.entries(brut).map(([id, p]) => [id, normaliserAlignement(p)]));
  } catch {
    return {};
  }
}

export function lireAlignement(
  moduleId: string,
  stockage: Storage | null = stockageLocal(),
): PreferencesAlignement {
  return lireTout(stockage)[moduleId] ?? preferencesAlignementParDefaut();
}

export function enregistrerAlignement(
  moduleId: string,
  preferences: unknown,
  stockage: Storage | null = stockageLocal(),
): PreferencesAlignement {
  const normalisees = normaliserAlignement(preferences);
  const toutes = { ...lireTout(stockage), [moduleId]: normalisees };
  try {
    stockage?.setItem(CLE_ALIGNEMENT, JSON.stringify(toutes));
  } catch {
    // Stockage plein ou refusé : le réglage vaut pour cette séance seulement.
  }
  return normalisees;
}

export function reinitialiserAlignement(
  moduleId: string,
  stockage: Storage | null = stockageLocal(),
): PreferencesAlignement {
  return enregistrerAlignement(moduleId, preferencesAlignementParDefaut(), stockage);
}

export function alignerCellule(
  preferences: PreferencesAlignement,
  ficheId: string,
  cle: string,
  partiel: ReglageCellule,
): PreferencesAlignement {
  const k = cleCellule(ficheId, cle);
  return normaliserAlignement({
    ...preferences,
    cellules: { ...preferences.cellules, [k]: { ...preferences.cellules[k], ...partiel } },
  });
}

export function alignerColonne(
  preferences: PreferencesAlignement,
  cle: string,
  partiel: ReglageCellule,
): PreferencesAlignement {
  return normaliserAlignement({
    ...preferences,
    colonnes: { ...preferences.colonnes, [cle]: { ...preferences.colonnes[cle], ...partiel } },
  });
}

export function changerDensite(
  preferences: PreferencesAlignement,
  densite: Densite,
): PreferencesAlignement {
  return normaliserAlignement({ ...preferences, densiteGlobale: densite });
}

export function compterReglages(preferences: PreferencesAlignement): number {
  return (
    Object.keys(preferences.cellules).length +
    Object.keys(preferences.colonnes).length +
    (preferences.densiteGlobale !== 'normal' ? 1 : 0)
  );
}

const MOTS_CALCULE_NUMERIQUE = [
  'total',
  'reste',
  'valeur',
  'montant',
  'cout',
  'recette',
  'solde',
  'net',
  'brut',
  'prix',
  'part',
  'ecart',
  'arriere',
  'avance',
  'moyenne',
  'note',
  'taux',
  'qte',
  'quantite',
  'nb',
  'nombre',
];
const MOTS_AUTRE_NUMERIQUE = [
  'montant',
  'prix',
  'total',
  'reste',
  'solde',
  'tarif',
  'cout',
  'recette',
  'salaire',
  'frais',
  'ecolage',
  'acompte',
  'versement',
  'qte',
  'quantite',
  'moyenne',
];
const DEBUTS_IDENTIFIANT = [
  'code',
  'ref',
  'reference',
  'numero',
  'num',
  'matricule',
  'immatriculation',
  'prefixe',
  'identifiant',
];

export function alignementParDefaut(cleChamp: string, typeChamp: string): AlignementH {
  const cle = cleChamp.trim().toLowerCase();
  const type = typeChamp.toLowerCase();
  const contient = (mots: readonly string[]) => mots.some((m) => cle.includes(m));
  if (
    ['montant', 'decimal', 'entier'].includes(type) ||
    (type === 'calcule' ? contient(MOTS_CALCULE_NUMERIQUE) : contient(MOTS_AUTRE_NUMERIQUE))
  ) {
    return 'right';
  }
  if (
    type === 'date' ||
    type === 'statut' ||
    DEBUTS_IDENTIFIANT.some((d) => cle.startsWith(d)) ||
    /^id(?![a-z0-9])/.test(cle) ||
    contient(['date', 'statut', 'etat'])
  ) {
    return 'center';
  }
  return 'left';
}

export function resoudreAlignement(
  preferences: PreferencesAlignement,
  ficheId: string,
  cleChamp: string,
  typeChamp: string,
): AlignementCellule {
  const cellule = preferences.cellules[cleCellule(ficheId, cleChamp)] ?? {};
  const colonne = preferences.colonnes[cleChamp] ?? {};
  return {
    h: cellule.h ?? colonne.h ?? alignementParDefaut(cleChamp, typeChamp),
    v: cellule.v ?? colonne.v ?? 'middle',
    pad: cellule.pad ?? colonne.pad ?? preferences.densiteGlobale ?? 'normal',
  };
}
