/** Règles de disposition : téléphone, tablette, bureau, et clavier virtuel ouvert. */

export const LARGEUR_TABLETTE = 640;
export const LARGEUR_BUREAU = 1024;

export type Gabarit = 'telephone' | 'tablette' | 'bureau';

export interface Fenetre {
  largeur: number;
  hauteur: number;
  pointeurGrossier: boolean;
}

/** Un téléphone tenu en paysage garde la disposition téléphone. */
export function estDispositionTelephone(f: Fenetre): boolean {
  return (
    f.largeur < LARGEUR_TABLETTE || (f.pointeurGrossier && f.hauteur <= 500 && f.largeur <= 920)
  );
}

export function gabaritDe(f: Fenetre): Gabarit {
  if (estDispositionTelephone(f)) return 'telephone';
  return f.largeur < LARGEUR_BUREAU ? 'tablette' : 'bureau';
}

const TYPES_SANS_CLAVIER = new Set(['checkbox', 'range', 'file']);

export interface EtatClavier {
  largeur: number;
  hauteurFenetre: number;
  hauteurVisible: number;
  /** Balise et type de l'élément qui a le focus, en minuscules. */
  baliseFocus: string;
  typeFocus: string;
}

export function champAvecClavier(balise: string, type: string): boolean {
  if (balise === 'textarea' || balise === 'select') return true;
  return balise === 'input' && !TYPES_SANS_CLAVIER.has(type);
}

export function clavierVirtuelOuvert(e: EtatClavier): boolean {
  if (e.largeur >= LARGEUR_TABLETTE) return false;
  return e.hauteurVisible < 0.78 * e.hauteurFenetre || champAvecClavier(e.baliseFocus, e.typeFocus);
}
