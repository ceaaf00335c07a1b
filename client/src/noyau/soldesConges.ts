/**
 * Soldes de congés : jours acquis depuis l'embauche au taux réglé par l'entreprise, jours
 * accordés sur les fiches d'absence rattachées par le matricule, et ce qui reste. Fonctions
 * pures, sans base ni écran : le poste principal et les téléphones comptent de la même façon.
 */
import { normaliserCle } from './clesUniques';
import { catalogueModules } from './catalogueModules';
import { joursDansLeMois, verifierDate } from './dates';
import type { DefinitionModule, RegleCongesPris, ValeursFiche } from './definitions';
import type { Fiche } from './fiche';
import { nombreOuZero } from './formules';

/** Jours ouvrables acquis par mois travaillé quand le propriétaire n'a rien réglé. */
export const TAUX_CONGES_DEFAUT = 2;
/** Au-delà, la saisie est une faute de frappe : un mois n'a pas plus de jours. */
export const TAUX_CONGES_MAX = 31;

export type TablesConges = Readonly<Record<string, readonly Fiche[]>>;

export interface SoldeConges {
  salarie: Fiche;
  /** `null` : date d'embauche illisible, le solde n'est pas inventé. */
  moisTravailles: number | null;
  acquis: number | null;
  pris: number;
  solde: number | null;
}

/** Taux retenu : un réglage absent, négatif ou aberrant rend le taux par défaut. */
export function tauxConges(reglage: unknown): number {
  const taux = typeof reglage === 'number' ? reglage : Number.NaN;
  return Number.isFinite(taux) && taux >= 0 && taux <= TAUX_CONGES_MAX ? taux : TAUX_CONGES_DEFAUT;
}

/** « 2,0 » : le taux toujours avec sa décimale, pour qu'on le lise comme un réglage. */
export const texteTaux = (taux: number): string =>
  taux.toLocaleString('fr-FR', { minimumFractionDigits: 1, maximumFractionDigits: 2 });

export const libelleTaux = (taux: number): string =>
  `${texteTaux(taux)} j ouvrables par mois travaillé (réglage de l'entreprise)`;

const arrondi = (n: number) => Math.round(n * 100) / 100;

type Jour = readonly [annee: number, mois: number, jour: number];

/** Année, mois et jour d'une date lisible ; `null` pour tout le reste. */
function lireJour(texte: unknown): Jour | null {
  const date = verifierDate(typeof texte === 'string' ? texte : '');
  if (!date.valide) return null;
  const [a, m, j] = date.iso.split('-').map(Number);
  return [a, m, j];
}

/** Le dernier jour d'un mois plus court que le jour d'embauche le termine (31/01 → 28/02). */
function moisEntiers([a1, m1, j1]: Jour, [a2, m2, j2]: Jour): number {
  let mois = (a2 - a1) * 12 + (m2 - m1);
  if (j2 < j1 && j2 !== joursDansLeMois(a2, m2)) mois -= 1;
  return Math.max(0, mois);
}

/** Mois entiers travaillés de l'embauche au jour de référence ; un mois commencé ne compte pas. */
export function moisTravailles(embauche: unknown, reference: string): number | null {
  const debut = lireJour(embauche);
  const fin = lireJour(reference);
  return debut && fin ? moisEntiers(debut, fin) : null;
}

/** Jours qu'une fiche d'absence retire du solde ; `avecEnAttente` pour une demande en cours. */
export function joursDecomptes(
  regle: RegleCongesPris,
  valeurs: ValeursFiche,
  avecEnAttente: boolean,
): number {
  if (!regle.typesDecomptes.includes(String(valeurs[regle.champType] ?? ''))) return 0;
  const statut = String(valeurs[regle.champStatut] ?? '');
  const compte =
    regle.statutsDecomptes.includes(statut) ||
    (avecEnAttente && regle.statutsEnAttente.includes(statut));
  return compte ? Math.max(0, nombreOuZero(valeurs[regle.champJours])) : 0;
}

/** Modules qui portent les jours pris, avec leur champ de rattachement au salarié. */
const modulesDesAbsences = (catalogue: readonly DefinitionModule[]) =>
  catalogue.flatMap((d) =>
    d.congesPris && d.champLien ? [{ definition: d, regle: d.congesPris, lien: d.champLien }] : [],
  );

export const moduleDesSalaries = (
  catalogue: readonly DefinitionModule[] = catalogueModules,
): DefinitionModule | undefined => catalogue.find((d) => d.congesAcquis);

/** Tables à lire pour compter les soldes : salariés d'abord, puis les absences. */
export function tablesDesSoldes(catalogue: readonly DefinitionModule[] = catalogueModules) {
  const salaries = moduleDesSalaries(catalogue);
  return [
    ...(salaries ? [salaries.table] : []),
    ...modulesDesAbsences(catalogue).map((m) => m.definition.table),
  ];
}

/** Jours accordés par matricule, en un seul passage ; `exclu` : la fiche en cours de saisie. */
function joursPrisParMatricule(
  tables: TablesConges,
  catalogue: readonly DefinitionModule[],
  exclu?: string,
): Map<string, number> {
  const pris = new Map<string, number>();
  for (const { definition, regle, lien } of modulesDesAbsences(catalogue)) {
    for (const fiche of tables[definition.table] ?? []) {
      if (fiche.id === exclu) continue;
      const jours = joursDecomptes(regle, fiche, false);
      if (jours === 0) continue;
      const cle = normaliserCle(fiche[lien]);
      pris.set(cle, (pris.get(cle) ?? 0) + jours);
    }
  }
  return pris;
}

function soldeDe(
  salarie: Fiche,
  definition: DefinitionModule,
  pris: ReadonlyMap<string, number>,
  taux: number,
  reference: Jour | null,
): SoldeConges {
  const embauche = lireJour(salarie[definition.congesAcquis?.champEmbauche ?? '']);
  const mois = embauche && reference ? moisEntiers(embauche, reference) : null;
  const joursPris = arrondi(pris.get(normaliserCle(salarie[definition.champCle])) ?? 0);
  const acquis = mois === null ? null : arrondi(mois * taux);
  return {
    salarie,
    moisTravailles: mois,
    acquis,
    pris: joursPris,
    solde: acquis === null ? null : arrondi(acquis - joursPris),
  };
}

/** Solde de chaque salarié, dans l'ordre de sa table ; `reference` au format JJ/MM/AAAA. */
export function calculerSoldesConges(
  tables: TablesConges,
  taux: number,
  reference: string,
  catalogue: readonly DefinitionModule[] = catalogueModules,
): SoldeConges[] {
  const salaries = moduleDesSalaries(catalogue);
  if (!salaries) return [];
  const pris = joursPrisParMatricule(tables, catalogue);
  const jour = lireJour(reference);
  return (tables[salaries.table] ?? []).map((f) => soldeDe(f, salaries, pris, taux, jour));
}

export interface SoldeApresDemande {
  avant: SoldeConges;
  demandes: number;
  apres: number;
}

/**
 * Ce que deviendrait le solde du salarié si la demande saisie était accordée ; `null` quand la
 * demande ne décompte rien ou que le solde ne se lit pas (salarié inconnu, embauche illisible).
 * La fiche modifiée (`idEdite`) n'est comptée qu'une fois, avec ses valeurs saisies.
 */
export function soldeApresDemande(
  tables: TablesConges,
  definition: DefinitionModule,
  valeurs: ValeursFiche,
  idEdite: string | null,
  taux: number,
  reference: string,
  catalogue: readonly DefinitionModule[] = catalogueModules,
): SoldeApresDemande | null {
  const salaries = moduleDesSalaries(catalogue);
  if (!salaries || !definition.congesPris || !definition.champLien) return null;
  const demandes = joursDecomptes(definition.congesPris, valeurs, true);
  const matricule = normaliserCle(valeurs[definition.champLien]);
  if (demandes === 0 || matricule === '') return null;
  const salarie = (tables[salaries.table] ?? []).find(
    (f) => normaliserCle(f[salaries.champCle]) === matricule,
  );
  if (!salarie) return null;
  const pris = joursPrisParMatricule(tables, catalogue, idEdite ?? undefined);
  const avant = soldeDe(salarie, salaries, pris, taux, lireJour(reference));
  if (avant.solde === null) return null;
  return { avant, demandes, apres: arrondi(avant.solde - demandes) };
}
