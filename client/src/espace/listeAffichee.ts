/** Liste affichée : filtre de statut, recherche sans accents ni casse, tri stable. */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { estNumerique } from '../commun/champsMonetaires';
import { normaliser } from '../commun/normalisation';
import { texteRecherche } from './texteRecherche';

export type SensTri = 'asc' | 'desc';
export const TOUS = 'TOUS';

export interface CriteresListe {
  recherche: string;
  filtreStatut: string;
  triColonne: string;
  triSens: SensTri;
}

const collation = new Intl.Collator('fr');
const DATE_AFFICHEE = /^(\d{2})\/(\d{2})\/(\d{4})$/;

/** « JJ/MM/AAAA » se trie par année, puis mois, puis jour ; toute autre forme telle quelle. */
function cleDate(valeur: unknown): string {
  const texte = valeur === undefined || valeur === null ? '' : String(valeur);
  const morceaux = DATE_AFFICHEE.exec(texte);
  return morceaux ? `${morceaux[3]}-${morceaux[2]}-${morceaux[1]}` : texte;
}

function nombreTri(valeur: unknown): number {
  if (valeur === '' || valeur === undefined || valeur === null) return 0;
  const n = Number(valeur);
  return Number.isNaN(n) ? 0 : n;
}

const texteTri = (valeur: unknown): string =>
  valeur === undefined || valeur === null ? '' : String(valeur);

type Cle = number | string;

/** Clé de tri d'une valeur, calculée une fois par fiche plutôt qu'à chaque comparaison. */
function extracteur(definition: DefinitionModule, colonne: string): (valeur: unknown) => Cle {
  const champ = definition.champs.find((c) => c.cle === colonne);
  if (champ && estNumerique(champ)) return nombreTri;
  if (champ?.type === 'date') return cleDate;
  return texteTri;
}

function comparerCles(a: Cle, b: Cle): number {
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  return a < b ? -1 : a > b ? 1 : 0;
}

export function champStatut(definition: DefinitionModule) {
  return definition.champs.find((champ) => champ.type === 'statut');
}

export function filtrerFiches(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  recherche: string,
  filtreStatut: string,
): readonly Fiche[] {
  const statut = champStatut(definition);
  const cherche = normaliser(recherche);
  // Rien à écarter : la même liste, que les calculs mémorisés sur elle reconnaissent.
  if (cherche === '' && (!statut || filtreStatut === TOUS)) return fiches;
  return fiches.filter(
    (fiche) =>
      (!statut || filtreStatut === TOUS || String(fiche[statut.cle] ?? '') === filtreStatut) &&
      (cherche === '' || texteRecherche(fiche).includes(cherche)),
  );
}

/** Tri stable par-dessus l'ordre reçu (la plus récemment modifiée d'abord). */
export function trierFiches(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  colonne: string,
  sens: SensTri,
): Fiche[] {
  if (!colonne) return [...fiches];
  const cle = extracteur(definition, colonne);
  const parCollation = cle === texteTri;
  const comparer = parCollation
    ? (a: Cle, b: Cle) => collation.compare(a as string, b as string)
    : comparerCles;
  const signe = sens === 'asc' ? 1 : -1;
  const decorees = fiches.map((fiche, rang) => ({ fiche, rang, cle: cle(fiche[colonne]) }));
  decorees.sort((a, b) => signe * comparer(a.cle, b.cle) || a.rang - b.rang);
  return decorees.map((d) => d.fiche);
}

// Dernier tri de chaque liste de fiches : une frappe dans la recherche ne retrie rien.
const derniersTris = new WeakMap<readonly Fiche[], { cle: string; triees: Fiche[] }>();

function trieesUneFois(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  colonne: string,
  sens: SensTri,
): Fiche[] {
  const cle = `${definition.id}|${colonne}|${sens}`;
  const dernier = derniersTris.get(fiches);
  if (dernier?.cle === cle) return dernier.triees;
  const triees = trierFiches(definition, fiches, colonne, sens);
  derniersTris.set(fiches, { cle, triees });
  return triees;
}

/** Filtrer après le tri revient au même (tri stable, filtre qui garde l'ordre) et coûte moins. */
export function listeAffichee(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  criteres: CriteresListe,
): readonly Fiche[] {
  return filtrerFiches(
    definition,
    trieesUneFois(definition, fiches, criteres.triColonne, criteres.triSens),
    criteres.recherche,
    criteres.filtreStatut,
  );
}

/** Un clic sur un en-tête trie par cette colonne, ou inverse le sens si elle l'est déjà. */
export function triApresClic(
  colonneCourante: string,
  sensCourant: SensTri,
  colonne: string,
): { triColonne: string; triSens: SensTri } {
  if (colonne === colonneCourante) {
    return { triColonne: colonne, triSens: sensCourant === 'asc' ? 'desc' : 'asc' };
  }
  return { triColonne: colonne, triSens: 'asc' };
}
