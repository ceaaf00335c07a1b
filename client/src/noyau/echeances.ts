/**
 * Ce qui est dû dans les modules, calculé des seules fiches, du jour et du réglage : le même
 * calcul sert le poste principal et les téléphones. Les règles viennent du catalogue.
 */
import { catalogueModules } from './catalogueModules';
import { verifierDate } from './dates';
import type { DefinitionModule } from './definitions';
import type { Fiche } from './fiche';
import type { FenetreEcheance, RegleEcheance } from './regleEcheance';
import { texteValeurRogne } from './texteValeur';

export interface ElementEcheance {
  moduleId: string;
  fiche: Fiche;
  /** Ce que la date signifie : le sens de l'échéance, ou le libellé du champ illisible. */
  libelleDate: string;
  /** Date due « JJ/MM/AAAA » ; pour une date illisible, le texte tel qu'il est stocké. */
  date: string;
  illisible?: true;
}

export interface GroupeEcheances {
  id: string;
  genre: string;
  elements: ElementEcheance[];
}

const ID_DATES_ILLISIBLES = 'date-illisible';
const GENRE_DATES_ILLISIBLES = 'Date illisible';

const MS_PAR_JOUR = 86_400_000;

/** Jours depuis le 01/01/1970 : les dates du calendrier se comparent et s'ajoutent en entiers. */
const jourCalendrier = (annee: number, moisIndex: number, jour: number): number =>
  Date.UTC(annee, moisIndex, jour) / MS_PAR_JOUR;

function jourDeTexte(texte: string): number | null {
  const lue = verifierDate(texte);
  if (!lue.valide) return null;
  const [annee, mois, jour] = lue.iso.split('-').map(Number);
  return jourCalendrier(annee, mois - 1, jour);
}

function texteDuJour(jour: number): string {
  const date = new Date(jour * MS_PAR_JOUR);
  const deux = (n: number) => String(n).padStart(2, '0');
  return `${deux(date.getUTCDate())}/${deux(date.getUTCMonth() + 1)}/${date.getUTCFullYear()}`;
}

/** Bornes comprises de la fenêtre ; `-Infinity` : sans borne basse. */
function bornes(
  fenetre: FenetreEcheance,
  aujourdHui: Date,
  joursReglage: number,
): [number, number] {
  const annee = aujourdHui.getFullYear();
  const moisIndex = aujourdHui.getMonth();
  const jour = jourCalendrier(annee, moisIndex, aujourdHui.getDate());
  switch (fenetre.type) {
    case 'prochainsJours':
      return [jour, jour + (fenetre.jours === 'reglage' ? joursReglage : fenetre.jours)];
    case 'depassee':
      return [-Infinity, jour - 1];
    case 'commencee':
      return [-Infinity, jour];
    case 'semaineEnCours': {
      // Les semaines commencent le lundi.
      const lundi = jour - ((new Date(jour * MS_PAR_JOUR).getUTCDay() + 6) % 7);
      return [lundi, lundi + 6];
    }
    case 'moisPrecedent':
      return [jourCalendrier(annee, moisIndex - 1, 1), jourCalendrier(annee, moisIndex, 1) - 1];
  }
}

function statutCompte(regle: RegleEcheance, statut: unknown): boolean {
  const texte = typeof statut === 'string' ? statut : texteValeurRogne(statut);
  if (regle.statutsRetenus && !regle.statutsRetenus.includes(texte)) return false;
  return !regle.statutsExclus?.includes(texte);
}

type Lecture = { jour: number } | { illisible: string; champ: string } | null;

/** Ce qu'une règle lit d'une fiche, préparé une fois pour toutes les fiches du module. */
interface RegleLue {
  regle: RegleEcheance;
  libelleDate: string;
  dateObligatoire: boolean;
  libelleJours: string;
  debut: number;
  fin: number;
}

function preparer(
  definition: DefinitionModule,
  regle: RegleEcheance,
  aujourdHui: Date,
  joursReglage: number,
): RegleLue {
  const champ = definition.champs.find((c) => c.cle === regle.champDate);
  const jours = regle.champJoursAjoutes;
  const [debut, fin] = bornes(regle.fenetre, aujourdHui, joursReglage);
  return {
    regle,
    libelleDate: champ?.libelle ?? regle.champDate,
    dateObligatoire: champ?.obligatoire === true,
    libelleJours: (jours && definition.champs.find((c) => c.cle === jours)?.libelle) || '',
    debut,
    fin,
  };
}

/** Date due d'une fiche pour une règle ; `null` : la fiche n'a pas d'échéance de ce genre. */
function lireEcheance(
  lue: RegleLue,
  fiche: Fiche,
  jourDe: (texte: string) => number | null,
): Lecture {
  const { regle } = lue;
  const texte = texteValeurRogne(fiche[regle.champDate]);
  // Une date facultative laissée vide (contrat sans terme) n'est pas une date illisible.
  if (texte === '') return lue.dateObligatoire ? { illisible: '', champ: lue.libelleDate } : null;
  const jour = jourDe(texte);
  if (jour === null) return { illisible: texte, champ: lue.libelleDate };
  if (!regle.champJoursAjoutes) return { jour };
  const valeur = fiche[regle.champJoursAjoutes];
  if (valeur === '' || valeur === null || valeur === undefined || Number(valeur) === 0) return null;
  const jours = Number(valeur);
  if (!Number.isInteger(jours) || jours < 0)
    return {
      illisible: texteValeurRogne(valeur),
      champ: lue.libelleJours || regle.champJoursAjoutes,
    };
  return { jour: jour + jours };
}

/** Échéances d'un seul module : ses groupes, et ses fiches à date illisible, une fois chacune. */
export interface EcheancesModule {
  groupes: GroupeEcheances[];
  illisibles: ElementEcheance[];
}

export function echeancesDuModule(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  aujourdHui: Date,
  joursReglage: number,
): EcheancesModule {
  const groupes: GroupeEcheances[] = [];
  const illisibles: ElementEcheance[] = [];
  const dejaIllisibles = new Set<string>();
  const statut = definition.champs.find((c) => c.type === 'statut')?.cle;
  // Les mêmes dates reviennent sur des milliers de fiches : chacune n'est lue qu'une fois.
  const joursLus = new Map<string, number | null>();
  const jourDe = (texte: string) => {
    let jour = joursLus.get(texte);
    if (jour === undefined) {
      jour = jourDeTexte(texte);
      joursLus.set(texte, jour);
    }
    return jour;
  };
  for (const regle of definition.echeances ?? []) {
    const lue = preparer(definition, regle, aujourdHui, joursReglage);
    const dues: { jour: number; element: ElementEcheance }[] = [];
    for (const fiche of fiches) {
      if (fiche.est_formation === true) continue;
      if (statut && !statutCompte(regle, fiche[statut])) continue;
      const lecture = lireEcheance(lue, fiche, jourDe);
      if (lecture === null) continue;
      if ('illisible' in lecture) {
        if (dejaIllisibles.has(fiche.id)) continue;
        dejaIllisibles.add(fiche.id);
        illisibles.push({
          moduleId: definition.id,
          fiche,
          libelleDate: lecture.champ,
          date: lecture.illisible,
          illisible: true,
        });
      } else if (lecture.jour >= lue.debut && lecture.jour <= lue.fin) {
        dues.push({
          jour: lecture.jour,
          element: {
            moduleId: definition.id,
            fiche,
            libelleDate: regle.libelleDate,
            date: texteDuJour(lecture.jour),
          },
        });
      }
    }
    if (dues.length === 0) continue;
    dues.sort((a, b) => a.jour - b.jour);
    groupes.push({ id: regle.id, genre: regle.genre, elements: dues.map((d) => d.element) });
  }
  return { groupes, illisibles };
}

/** Groupes de chaque module dans l'ordre reçu, puis toutes les dates illisibles à part. */
export function assemblerEcheances(parModule: readonly EcheancesModule[]): GroupeEcheances[] {
  const groupes = parModule.flatMap((m) => m.groupes);
  const illisibles = parModule.flatMap((m) => m.illisibles);
  if (illisibles.length > 0)
    groupes.push({ id: ID_DATES_ILLISIBLES, genre: GENRE_DATES_ILLISIBLES, elements: illisibles });
  return groupes;
}

/**
 * Groupes non vides dans l'ordre du catalogue, le plus proche d'abord dans chacun, puis les
 * fiches à date illisible à part (une fois chacune) : aucune fiche concernée n'est écartée.
 * Les fiches d'entraînement ne comptent pas.
 */
export function calculerEcheances(
  tables: Readonly<Record<string, readonly Fiche[] | undefined>>,
  aujourdHui: Date,
  joursReglage: number,
  modules: readonly DefinitionModule[] = catalogueModules,
): GroupeEcheances[] {
  return assemblerEcheances(
    modules.map((m) => echeancesDuModule(m, tables[m.table] ?? [], aujourdHui, joursReglage)),
  );
}

export const nombreEcheances = (groupes: readonly GroupeEcheances[]): number =>
  groupes.reduce((total, groupe) => total + groupe.elements.length, 0);
