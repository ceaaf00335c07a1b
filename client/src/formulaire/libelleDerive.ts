/** Libellé court d'un champ, avec la devise des montants, et ses textes d'aide. */
import type { DefinitionChamp } from '../noyau/definitions';
import { estimerLargeur } from './largeurEstimee';
import { contientUnDe, contientUnMotDe } from './mots';

/** Premier choix, vide, des listes du formulaire. */
export const CHOIX_VIDE = 'Sélectionner...';

export interface LibelleDerive {
  label: string;
  labelComplet: string;
  placeholder: string;
  /** Le libellé sans la devise, pour qui montre déjà la devise avec la valeur (la fiche). */
  labelSansDevise: string;
  hint: string;
  tooltip: string;
  largeurEmEstimee: number;
  compatibleDemiColonne: boolean;
}

export const EXEMPLE_TELEPHONE = '+242 06 512 34 56';

const LONGUEUR_AVANT_COUPE = 24;
const LONGUEUR_MAX = 22;
const LONGUEUR_MIN_MOTS = 6;
const LARGEUR_DEMI_COLONNE = 8.6;
const PETITS_MOTS = new Set([
  'de',
  'du',
  'des',
  'la',
  'le',
  'les',
  "d'",
  "l'",
  'et',
  'ou',
  'en',
  'à',
  'pour',
]);

const DEVISES_LIBELLE = ['fcfa', 'xaf', 'xof', 'cdf', 'f cfa'];
const DEVISE_ENTRE_PARENTHESES = /\(\s*(?:FCFA|XAF|XOF|CDF|USD|EUR|F\s+CFA)\s*\)/giu;

// Début de mot au sens ASCII ; « ' » vaut aussi « ’ » ; une espace du motif vaut une ou plusieurs.
const D = '(?<![A-Za-z0-9_])';
const APO = "['’]";
const SUITE = '(?:\\s+|$)';

const REECRITURES: readonly [RegExp, string][] = [
  [/\s*\([^)]*(?:FCFA|XAF|XOF|CDF|USD|EUR|F\s+CFA)[^)]*\)/giu, ''],
  [/\s*\([^)]*\)/gu, ''],
  [new RegExp(`${D}num[ée]ro\\s+d${APO}`, 'giu'), 'N° '],
  [new RegExp(`${D}num[ée]ro\\s+de\\s+la${SUITE}`, 'giu'), 'N° '],
  [new RegExp(`${D}num[ée]ro\\s+du${SUITE}`, 'giu'), 'N° '],
  [new RegExp(`${D}num[ée]ro\\s+de${SUITE}`, 'giu'), 'N° '],
  [new RegExp(`${D}num[ée]ro${SUITE}`, 'giu'), 'N° '],
  [
    new RegExp(
      `${D}date\\s+d${APO}expiration(?:\\s+de\\s+l${APO}|(?:\\s+de\\s+la|\\s+du)${SUITE}|${SUITE})`,
      'giu',
    ),
    'Fin ',
  ],
  [new RegExp(`${D}date\\s+de\\s+mise\\s+en${SUITE}`, 'giu'), 'Date '],
  [new RegExp(`${D}date\\s+pr[ée]vue\\s+de${SUITE}`, 'giu'), 'Date '],
  [new RegExp(`${D}montant\\s+total${SUITE}`, 'giu'), 'Total '],
  [new RegExp(`${D}montant\\s+restant\\s+[àa]${SUITE}`, 'giu'), 'Reste à '],
  [new RegExp(`${D}montant\\s+(?:du|de\\s+la|des)${SUITE}`, 'giu'), ''],
  [new RegExp(`${D}quantit[ée]\\s+totale${SUITE}`, 'giu'), 'Qté '],
  [new RegExp(`${D}nombre\\s+total\\s+de${SUITE}`, 'giu'), 'Nb '],
  [new RegExp(`${D}nombre\\s+de${SUITE}`, 'giu'), 'Nb '],
  [
    new RegExp(
      `${D}r[ée]f[ée]rence(?:\\s+d${APO}|(?:\\s+du|\\s+de\\s+la)${SUITE}|${SUITE})`,
      'giu',
    ),
    'Réf. ',
  ],
  [new RegExp(`${D}r[ée]capitulative${SUITE}`, 'giu'), ''],
  [new RegExp(`${D}d[ée]ductibles\\s+admises`, 'giu'), 'déductibles'],
  [new RegExp(`${D}r[ée]elle\\s+du${SUITE}`, 'giu'), ''],
  [new RegExp(`${D}calcul[ée]e?\\b`, 'giu'), ''],
  [new RegExp(`${D}actuellement${SUITE}`, 'giu'), ''],
  [new RegExp(`${D}concern[ée]e?s?\\b`, 'giu'), ''],
  [new RegExp(`${D}officiel(?:le)?\\b`, 'giu'), ''],
  [new RegExp(`${D}constat[ée]e?s?\\b`, 'giu'), ''],
  [new RegExp(`${D}enregistr[ée]e?s?\\b`, 'giu'), ''],
  [/\s{2,}/gu, ' '],
];

const MOTS_MONTANT = [
  'montant',
  'solde',
  'total',
  'part_',
  'reste',
  'arriere',
  'avance',
  'cout',
  'prix',
];
const MOTS_NON_MONTANT = ['moyenne', 'pct', 'pourcent'];
const AIDES_IGNOREES = new Set(['fcfa', 'xaf', 'xof', 'cdf', 'auto']);

const majusculeInitiale = (texte: string): string => texte.charAt(0).toUpperCase() + texte.slice(1);

function raccourcirParMots(texte: string): string {
  const mots = texte.split(/\s+/).filter(Boolean);
  let resultat = '';
  for (const mot of mots) {
    const essai = resultat ? `${resultat} ${mot}` : mot;
    if (essai.length <= LONGUEUR_MAX || resultat.length < LONGUEUR_MIN_MOTS) resultat = essai;
    else break;
  }
  if (resultat.length < 5) return texte;
  const gardes = resultat.split(' ');
  if (gardes.length > 1 && PETITS_MOTS.has(gardes[gardes.length - 1].toLowerCase())) gardes.pop();
  return gardes.join(' ');
}

function libelleCourt(texte: string): string {
  let court = texte;
  for (const [motif, remplacement] of REECRITURES) court = court.replace(motif, remplacement);
  if (court.length > LONGUEUR_AVANT_COUPE) court = court.split(/\s*[,;:]\s*/u)[0];
  court = majusculeInitiale(court.trim());
  if (court.length > LONGUEUR_MAX) court = raccourcirParMots(court);
  return court;
}

/** Valeur d'argent : un montant, ou un calcul dont le libellé ou la clé parle d'argent. */
export function tientUnMontant(champ: DefinitionChamp, libelle = champ.libelle): boolean {
  if (champ.type === 'montant') return true;
  if (champ.type !== 'calcule') return false;
  const parleArgent =
    contientUnMotDe(libelle, DEVISES_LIBELLE) || contientUnDe(champ.cle, MOTS_MONTANT);
  return parleArgent && !contientUnDe(champ.cle, MOTS_NON_MONTANT);
}

function demiColonnePossible(champ: DefinitionChamp): boolean {
  switch (champ.type) {
    case 'date':
    case 'montant':
    case 'entier':
    case 'decimal':
    case 'calcule':
    case 'statut':
      return true;
    case 'select':
      return (champ.options ?? []).every((option) => option.length <= 20);
    case 'texte':
      return champ.court === true;
    default:
      return false;
  }
}

/** « Matricule RH » devient « matricule RH » : un sigle garde ses capitales. */
function minusculesHorsSigles(texte: string): string {
  return texte.replace(/\p{L}+/gu, (mot) => (/^\p{Lu}{2,}$/u.test(mot) ? mot : mot.toLowerCase()));
}

function placeholderDe(champ: DefinitionChamp, x: string): string {
  if (champ.type === 'montant') return 'Ex. 25 000';
  if (champ.type === 'entier') return 'Ex. 1';
  if (champ.type === 'decimal') return 'Ex. 10,5';
  if (contientUnDe(champ.cle, ['telephone', 'tel', 'whatsapp'])) return `Ex. ${EXEMPLE_TELEPHONE}`;
  if (champ.type === 'textarea') return 'Précisions ou notes (facultatif)';
  return `Saisir ${x}`;
}

function aideDe(champ: DefinitionChamp, entreParentheses: string, x: string): string {
  if (entreParentheses && !AIDES_IGNOREES.has(entreParentheses.toLowerCase())) {
    return majusculeInitiale(entreParentheses);
  }
  switch (champ.type) {
    case 'montant':
      return 'Chiffres uniquement (espaces auto)';
    case 'calcule':
      return 'Calcul automatique en temps réel';
    case 'select':
    case 'statut':
      return 'Choisir une option';
    case 'textarea':
      return 'Notes facultatives';
    default:
      return `Renseigner : ${x}`;
  }
}

export function deriverLibelle(champ: DefinitionChamp, devise = 'FCFA'): LibelleDerive {
  const complet = (champ.libelle ?? '').trim() || champ.cle;
  const entreParentheses = (/\(([^)]*)\)/u.exec(complet)?.[1] ?? '').trim();
  const sansDevise = complet.replace(DEVISE_ENTRE_PARENTHESES, '').trim();
  const court = libelleCourt(sansDevise) || sansDevise;
  const nettoye = court.replace(DEVISE_ENTRE_PARENTHESES, '').replace(/\s+/gu, ' ').trim();
  const label = tientUnMontant(champ, complet) ? `${nettoye} (${devise || 'FCFA'})` : nettoye;
  const largeurEmEstimee = estimerLargeur(champ.obligatoire ? `${label} *` : label);
  const x = minusculesHorsSigles(court);
  const hint = aideDe(champ, entreParentheses, x);
  return {
    label,
    labelSansDevise: nettoye,
    labelComplet: champ.libelle,
    placeholder: placeholderDe(champ, x),
    hint,
    tooltip: `${champ.libelle} — ${hint}`,
    largeurEmEstimee,
    compatibleDemiColonne: demiColonnePossible(champ) && largeurEmEstimee <= LARGEUR_DEMI_COLONNE,
  };
}
