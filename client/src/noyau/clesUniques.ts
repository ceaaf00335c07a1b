/**
 * Règle des clés uniques : deux fiches d'un module ne partagent jamais la valeur de son champ
 * clé. La même règle est tenue par le serveur du réseau local (tables partagées sous
 * tests/regles/) ; elle sert à toute écriture (formulaire, import, modifications reçues).
 */
import type { DefinitionModule } from './definitions';

// Blancs reconnus : ceux d'ASCII et les espaces insécables que la saisie française produit.
const BLANCS = /[\t\n\v\f\r \u00a0\u202f]+/g;
const BORDS = /^[\t\n\v\f\r \u00a0\u202f]+|[\t\n\v\f\r \u00a0\u202f]+$/g;

/** Texte lu d'une valeur de fiche : rien pour une valeur absente, le texte d'un nombre sinon. */
export function texteDeCle(valeur: unknown): string {
  if (typeof valeur === 'string') return valeur;
  if (typeof valeur === 'number' && Number.isFinite(valeur)) return String(valeur);
  return '';
}

/**
 * Forme comparée d'une clé : blancs de bord retirés, suites de blancs intérieurs réduites à une
 * espace, lettres ASCII et latines accentuées en minuscules. La casse n'est repliée que sur ces
 * lettres pour que l'hôte, sans table Unicode, compare exactement de même.
 */
export function normaliserCle(valeur: unknown): string {
  let texte = '';
  for (const caractere of texteDeCle(valeur).replace(BORDS, '').replace(BLANCS, ' ')) {
    const code = caractere.codePointAt(0) ?? 0;
    const majuscule =
      (code >= 0x41 && code <= 0x5a) || (code >= 0xc0 && code <= 0xde && code !== 0xd7);
    texte += majuscule ? String.fromCodePoint(code + 0x20) : caractere;
  }
  return texte;
}

/** Fiches par clé comparée, relues une fois pour tout un lot d'écritures. */
export type IndexCles = ReadonlyMap<string, readonly Readonly<Record<string, unknown>>[]>;

export function indexerCles(
  definition: DefinitionModule,
  fiches: readonly Readonly<Record<string, unknown>>[],
): IndexCles {
  const index = new Map<string, Readonly<Record<string, unknown>>[]>();
  for (const fiche of fiches) {
    const cle = normaliserCle(fiche[definition.champCle]);
    if (cle) index.set(cle, [...(index.get(cle) ?? []), fiche]);
  }
  return index;
}

/**
 * Autre fiche qui porte déjà la clé de `fiche`. La même fiche ne se heurte jamais à elle-même,
 * et une fiche qui garde sa clé (`cleStockee`) n'est pas refusée même si un doublon plus ancien
 * existe : on ne bloque pas la correction des autres champs. Une clé vide ne se heurte à rien.
 */
export function ficheEnDouble(
  definition: DefinitionModule,
  index: IndexCles,
  fiche: Readonly<Record<string, unknown>>,
  cleStockee?: unknown,
): Readonly<Record<string, unknown>> | undefined {
  const cle = normaliserCle(fiche[definition.champCle]);
  if (!cle || cle === normaliserCle(cleStockee)) return undefined;
  return index.get(cle)?.find((autre) => autre.id !== fiche.id);
}

/** « Le matricule DAD-2026-003 est déjà attribué à Sophie Exemple. » */
export function messageCleEnDouble(
  definition: DefinitionModule,
  autre: Readonly<Record<string, unknown>>,
): string {
  const valeur = texteDeCle(autre[definition.champCle]).replace(BORDS, '');
  const nom = texteDeCle(autre.nom_complet).replace(BORDS, '') || 'une autre fiche';
  return `Le ${definition.nomCleUnique} ${valeur} est déjà attribué à ${nom}.`;
}

/** Refus d'une écriture dont la clé appartient déjà à une autre fiche. */
export class CleDejaAttribuee extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'CleDejaAttribuee';
  }
}
