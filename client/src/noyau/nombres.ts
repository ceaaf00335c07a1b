import { lireNombreFrancais } from './lectureNombre';
import { ESPACE_INSECABLE, grouperMilliers } from './montants';
import { texteValeur } from './texteValeur';

export type TypeNumerique = 'entier' | 'decimal' | 'montant';

export const estTypeNumerique = (type: string): type is TypeNumerique =>
  type === 'entier' || type === 'decimal' || type === 'montant';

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
  if (typeof valeur !== 'number' || !Number.isFinite(valeur)) return texteValeur(valeur);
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
const contientSeparateurDecimal = (texte: string): boolean => /[.,]/.test(texte);

export const MESSAGE_NOMBRE_ENTIER =
  'Nombre entier attendu : la virgule et le point ne sont pas acceptés dans ce champ.';

const messageNombreAttendu = (decimal: boolean): string =>
  `Nombre attendu (exemple : ${decimal ? '16,5' : '150 000'}).`;

/**
 * Valeur gardée à chaque frappe : vide, le nombre écrit, ou le texte tel quel quand il n'est
 * pas un nombre du champ. « 150000,50 » dans un montant reste ce texte, signalé et refusé à
 * l'enregistrement, au lieu de devenir un autre montant sans que l'utilisateur le voie.
 */
export function analyserNombre(texte: string, decimal: boolean): number | string {
  const propre = texte.trim();
  // Un signe seul est un début de frappe, pas encore une valeur.
  if (propre === '' || propre === '-' || propre === '+') return '';
  const nombre = lireNombreFrancais(propre);
  if (nombre === null || (!decimal && contientSeparateurDecimal(propre))) return texte;
  return nombre;
}

/** Message d'une valeur de champ numérique qui n'est pas un nombre de ce champ, sinon null. */
export function erreurNombre(valeur: unknown, type: TypeNumerique): string | null {
  if (typeof valeur !== 'string') return null;
  const decimal = type === 'decimal';
  if (typeof analyserNombre(valeur, decimal) === 'number' || valeur.trim() === '') return null;
  if (!decimal && contientSeparateurDecimal(valeur)) return MESSAGE_NOMBRE_ENTIER;
  return messageNombreAttendu(decimal);
}
