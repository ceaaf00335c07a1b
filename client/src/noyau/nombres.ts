import { ESPACE_INSECABLE, grouperMilliers } from './montants';

export type TypeNumerique = 'entier' | 'decimal' | 'montant';

const ESPACES = /[ \u00a0\u202f]/g;

/** Texte normalisé pour la conversion : sans espaces, première virgule en point. */
function normaliser(texte: string): string {
  return texte.replace(ESPACES, '').replace(',', '.');
}

const formatDecimal = new Intl.NumberFormat('fr-FR', { maximumFractionDigits: 4 });

/**
 * Nombre lu (liste, fiche, document) : virgule décimale, au plus quatre décimales, milliers
 * séparés par des espaces insécables. Une valeur qui n'est pas un nombre reste telle quelle.
 */
export function formaterNombre(valeur: unknown): string {
  if (typeof valeur !== 'number' || !Number.isFinite(valeur)) {
    return valeur === undefined || valeur === null ? '' : String(valeur);
  }
  return formatDecimal.format(valeur).replace(/[\u00a0\u202f]/g, ESPACE_INSECABLE);
}

/** Texte montré dans un champ numérique : brut pendant la saisie, mis en forme sinon. */
export function afficherNombre(valeur: unknown, type: TypeNumerique, focus: boolean): string {
  if (valeur === '' || valeur === undefined || valeur === null) return '';
  if (focus) return String(valeur);
  const texte = normaliser(String(valeur));
  const nombre = texte === '' ? Number.NaN : Number(texte);
  if (!Number.isFinite(nombre)) return String(valeur);
  if (type === 'decimal') return formaterNombre(nombre).replaceAll(ESPACE_INSECABLE, ' ');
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
