/**
 * Tri stable des fiches par une colonne, par-dessus l'ordre reçu, et sa correction en place :
 * après une écriture, la liste triée précédente est corrigée (fiches retirées, fiches écrites
 * rangées à leur place) au lieu de retrier toute la table.
 */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { texteValeur } from '../noyau/texteValeur';
import { estNumerique } from '../commun/champsMonetaires';
import type { Provenance } from '../donnees/provenanceListes';

export type SensTri = 'asc' | 'desc';

const collation = new Intl.Collator('fr');
const DATE_AFFICHEE = /^(\d{2})\/(\d{2})\/(\d{4})$/;

/** « JJ/MM/AAAA » se trie par année, puis mois, puis jour ; toute autre forme telle quelle. */
function cleDate(valeur: unknown): string {
  const texte = texteValeur(valeur);
  const morceaux = DATE_AFFICHEE.exec(texte);
  return morceaux ? `${morceaux[3]}-${morceaux[2]}-${morceaux[1]}` : texte;
}

function nombreTri(valeur: unknown): number {
  if (valeur === '' || valeur === undefined || valeur === null) return 0;
  const n = Number(valeur);
  return Number.isNaN(n) ? 0 : n;
}

type Cle = number | string;

function comparerCles(a: Cle, b: Cle): number {
  if (typeof a === 'number' && typeof b === 'number') return a - b;
  return a < b ? -1 : a > b ? 1 : 0;
}

/** Ordre d'une colonne : clé de tri d'une fiche et comparaison signée de deux clés. */
interface OrdreColonne {
  cle: (fiche: Fiche) => Cle;
  comparer: (a: Cle, b: Cle) => number;
}

function ordreColonne(definition: DefinitionModule, colonne: string, sens: SensTri): OrdreColonne {
  const champ = definition.champs.find((c) => c.cle === colonne);
  const extraire =
    champ && estNumerique(champ) ? nombreTri : champ?.type === 'date' ? cleDate : texteValeur;
  const comparer =
    extraire === texteValeur
      ? (a: Cle, b: Cle) => collation.compare(a as string, b as string)
      : comparerCles;
  const signe = sens === 'asc' ? 1 : -1;
  return { cle: (fiche) => extraire(fiche[colonne]), comparer: (a, b) => signe * comparer(a, b) };
}

/** Tri stable par-dessus l'ordre reçu (la plus récemment modifiée d'abord). */
export function trierFiches(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  colonne: string,
  sens: SensTri,
): Fiche[] {
  if (!colonne) return [...fiches];
  const { cle, comparer } = ordreColonne(definition, colonne, sens);
  // Clé calculée une fois par fiche plutôt qu'à chaque comparaison.
  const decorees = fiches.map((fiche, rang) => ({ fiche, rang, cle: cle(fiche) }));
  decorees.sort((a, b) => comparer(a.cle, b.cle) || a.rang - b.rang);
  return decorees.map((d) => d.fiche);
}

/** Au-delà, retrier coûte moins que ranger les fiches une à une. */
const CORRECTIONS_MAX = 256;

/**
 * Liste triée de `nouvelle`, tirée de `ancienneTriee` (le tri de la liste d'où `nouvelle`
 * provient) : identique à `trierFiches(definition, nouvelle, colonne, sens)`. Rend null quand
 * trop de fiches changent pour que la correction vaille mieux qu'un tri complet.
 */
export function corrigerTri(
  definition: DefinitionModule,
  ancienneTriee: readonly Fiche[],
  { retirees, ajoutees }: Omit<Provenance, 'precedente'>,
  nouvelle: readonly Fiche[],
  colonne: string,
  sens: SensTri,
): Fiche[] | null {
  if (retirees.length + ajoutees.length > CORRECTIONS_MAX) return null;
  if (!colonne) return [...nouvelle];
  const triees = ancienneTriee.slice();
  for (const fiche of retirees) {
    const rang = triees.indexOf(fiche);
    if (rang < 0) return null;
    triees.splice(rang, 1);
  }
  const { cle, comparer } = ordreColonne(definition, colonne, sens);
  // Rang dans l'ordre reçu, pour départager les égalités : cherché seulement s'il en faut.
  const rangs = new Map<Fiche, number>();
  const rang = (fiche: Fiche) => {
    let trouve = rangs.get(fiche);
    if (trouve === undefined) rangs.set(fiche, (trouve = nouvelle.indexOf(fiche)));
    return trouve;
  };
  for (const fiche of ajoutees) {
    const cleFiche = cle(fiche);
    let bas = 0;
    let haut = triees.length;
    while (bas < haut) {
      const milieu = (bas + haut) >> 1;
      const voisine = triees[milieu];
      const ecart = comparer(cle(voisine), cleFiche) || rang(voisine) - rang(fiche);
      if (ecart < 0) bas = milieu + 1;
      else haut = milieu;
    }
    triees.splice(bas, 0, fiche);
  }
  return triees;
}
