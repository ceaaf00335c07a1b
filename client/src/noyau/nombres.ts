import { grouperMilliers } from './montants';

export type TypeNumerique = 'entier' | 'decimal' | 'montant';

const ESPACES = /[ \u00a0\u202f]/g;

/** Texte normalisé pour la conversion : sans espaces, première virgule en point. */
function normaliser(texte: string): string {
  return texte.replace(ESPACES, '').replace(',', '.');
}

const formatDecimal = new Intl.NumberFormat('fr-FR', { maximumFractionDigits: 4 });

/** Texte montré dans un champ numérique : brut pendant la saisie, mis en forme sinon. */
export function afficherNombre(valeur: unknown, type: TypeNumerique, focus: boolean): string {
  if (valeur === '' || valeur === undefined || valeur === null) return '';
  if (focus) return String(valeur);
  const texte = normaliser(String(valeur));
  const nombre = texte === '' ? Number.NaN : Number(texte);
  if (!Number.isFinite(nombre)) return String(valeur);
  if (type === 'decimal') return formatDecimal.format(nombre).replace(/\u00a0/g, ' ');
  const signe = nombre < 0 ? '-' : '';
  return `${signe}${grouperMilliers(String(Math.trunc(Math.abs(nombre))))}`;
}

/**
 * Valeur stockée à chaque frappe. Dans un entier ou un montant, le séparateur décimal est
 * ignoré : « 12,5 » donne 125.
 */
export function analyserNombre(texte: string, decimal: boolean): number | '' {
  const garde = normaliser(texte).replace(decimal ? /[^0-9.-]/g : /[^0-9-]/g, '');
  if (garde === '' || garde === '-' || garde === '.' || garde === '-.') return '';
  const nombre = Number(garde);
  return Number.isFinite(nombre) ? nombre : '';
}
