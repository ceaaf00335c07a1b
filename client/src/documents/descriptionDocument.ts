/** Entrée unique de tout document métier : PDF, aperçu A4 et impression HTML la lisent telle quelle. */
import type { Structure } from '../noyau/structure';
import type { AlignementCellule, AlignementH, Densite } from './alignement';
import type { Orientation } from './orientation';

export interface DescriptionDocument {
  titre: string;
  reference?: string;
  dateDocument: string;
  structure: Structure;
  /** Paires rubrique / information encadrées sous le titre (identité du salarié d'un bulletin). */
  encadre?: [string, string][];
  entetes: string[];
  lignes: string[][];
  ligneTotaux?: string[];
  /** Seconde ligne de totaux, sous la première (total général sous le total de la page). */
  ligneTotauxFin?: string[];
  alignements?: AlignementH[];
  alignementsEntetes?: AlignementCellule[];
  alignementsCellules?: AlignementCellule[][];
  largeursColonnes?: string[];
  densiteTableau?: Densite;
  signable: boolean;
  orientation?: Orientation;
  /** Texte suivi sous le titre (attestation, certificat), un paragraphe par entrée. */
  paragraphes?: string[];
  /**
   * Ce que compte chaque ligne (« Effectif ») : le corps est coupé en pages de taille fixe et
   * chacune finit sur son compte, la dernière sur le total.
   */
  totalParPage?: string;
}

/** Lignes de totaux présentes, dans l'ordre de la page. */
export const lignesTotaux = (d: DescriptionDocument): string[][] =>
  [d.ligneTotaux, d.ligneTotauxFin].filter((l): l is string[] => !!l && l.length > 0);

/** Encadré en lignes de deux paires : la dernière est complétée de cases vides. */
export function lignesEncadre(d: DescriptionDocument): string[][] {
  const paires = d.encadre ?? [];
  const lignes: string[][] = [];
  for (let i = 0; i < paires.length; i += 2) {
    lignes.push([...paires[i], ...(paires[i + 1] ?? ['', ''])]);
  }
  return lignes;
}

export const PALETTE = {
  bleu: '#1D3F91',
  or: '#E8A808',
  texte: '#111318',
  meta: '#334155',
  secondaire: '#475569',
  pied: '#5A6070',
  attenue: '#64748B',
  lignesInternes: '#94A3B8',
  zebre: '#F8FAFC',
  totaux: '#E4E7EC',
} as const;

/** Part de la bande bleue avant la bande dorée. */
export const PART_BANDE_BLEUE = 0.74;

export const VILLE_VIDE = '________';
export const FONCTION_PAR_DEFAUT = 'Le Responsable';

export const texteFaitA = (d: DescriptionDocument) =>
  `Fait à ${d.structure.villeSignature?.trim() || VILLE_VIDE}, le ${d.dateDocument}`;

export const fonctionSignataire = (d: DescriptionDocument) =>
  d.structure.signataireFonction?.trim() || FONCTION_PAR_DEFAUT;

export const nomSignataire = (d: DescriptionDocument) =>
  [d.structure.signataireTitre, d.structure.signataireNom].join(' ').trim();

/** Images apposées sous la signature : seulement celles qui sont demandées et fournies. */
export function imagesSignature(d: DescriptionDocument): { signature?: string; cachet?: string } {
  const s = d.structure;
  return {
    signature: s.apposerSignature && s.signatureDataUrl ? s.signatureDataUrl : undefined,
    cachet: s.apposerCachet && s.cachetDataUrl ? s.cachetDataUrl : undefined,
  };
}

export const logoAffiche = (d: DescriptionDocument) =>
  d.structure.afficherLogo && d.structure.logoDataUrl ? d.structure.logoDataUrl : undefined;

/** Lignes de droite de l'en-tête : mentions, référence, date ; les vides tombent. */
export function lignesMentions(d: DescriptionDocument): string[] {
  return [
    ...(d.structure.mentionsDroite ?? '').split('\n'),
    d.reference ? `Réf. : ${d.reference}` : '',
    `Date : ${d.dateDocument}`,
  ].filter((l) => l.trim() !== '');
}

export const lignesOrganisme = (d: DescriptionDocument) =>
  [d.structure.nomOrganisme, ...(d.structure.niveaux ?? [])].filter((l) => l && l.trim() !== '');

/** Alignement horizontal d'une cellule d'en-tête ou du corps, selon l'ordre de préférence. */
export function alignementH(
  d: DescriptionDocument,
  colonne: number,
  ligne: number | 'entete',
): AlignementH {
  const resolu =
    ligne === 'entete'
      ? d.alignementsEntetes?.[colonne]
      : d.alignementsCellules?.[ligne]?.[colonne];
  return resolu?.h ?? d.alignements?.[colonne] ?? 'left';
}
