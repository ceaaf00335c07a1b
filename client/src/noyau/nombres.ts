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

/** Virgule ou point : un séparateur décimal, que seul un champ décimal accepte. */
export const contientSeparateurDecimal = (texte: string): boolean => /[.,]/.test(texte);

export const MESSAGE_NOMBRE_ENTIER =
  'Nombre entier attendu : la virgule et le point ne sont pas acceptés dans ce champ.';

/**
 * Valeur stockée à chaque frappe. Un entier ou un montant n'a pas de partie décimale :
 * « 150000,50 » n'est pas lu comme 15 000 050 mais refusé (valeur vide).
 */
export function analyserNombre(texte: string, decimal: boolean): number | '' {
  if (!decimal && contientSeparateurDecimal(texte)) return '';
  const garde = normaliser(texte).replace(decimal ? /[^0-9.-]/g : /[^0-9-]/g, '');
  if (garde === '' || garde === '-' || garde === '.' || garde === '-.') return '';
  const nombre = Number(garde);
  return Number.isFinite(nombre) ? nombre : '';
}
