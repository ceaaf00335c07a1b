/** Liste affichée : filtre de statut, recherche sans accents ni casse, tri stable. */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiches';
import { estNumerique } from './champsMonetaires';
import { normaliser } from './normalisation';

export type SensTri = 'asc' | 'desc';
export const TOUS = 'TOUS';

export interface CriteresListe {
  recherche: string;
  filtreStatut: string;
  triColonne: string;
  triSens: SensTri;
}

// Le texte de recherche d'une fiche ne change qu'avec la fiche : il est calculé une fois.
const textesRecherche = new WeakMap<Fiche, string>();

function texteRecherche(fiche: Fiche): string {
  let texte = textesRecherche.get(fiche);
  if (texte === undefined) {
    texte = normaliser(
      Object.values(fiche)
        .map((valeur) => String(valeur))
        .join(' '),
    );
    textesRecherche.set(fiche, texte);
  }
  return texte;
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

function comparateur(
  definition: DefinitionModule,
  colonne: string,
): ((a: Fiche, b: Fiche) => number) | null {
  const champ = definition.champs.find((c) => c.cle === colonne);
  if (!colonne) return null;
  if (champ && estNumerique(champ)) return (a, b) => nombreTri(a[colonne]) - nombreTri(b[colonne]);
  if (champ?.type === 'date') {
    return (a, b) => {
      const x = cleDate(a[colonne]);
      const y = cleDate(b[colonne]);
      return x < y ? -1 : x > y ? 1 : 0;
    };
  }
  return (a, b) => collation.compare(texteTri(a[colonne]), texteTri(b[colonne]));
}

export function champStatut(definition: DefinitionModule) {
  return definition.champs.find((champ) => champ.type === 'statut');
}

export function filtrerFiches(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  recherche: string,
  filtreStatut: string,
): Fiche[] {
  const statut = champStatut(definition);
  const cherche = normaliser(recherche);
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
  const comparer = comparateur(definition, colonne);
  if (!comparer) return [...fiches];
  const signe = sens === 'asc' ? 1 : -1;
  return [...fiches].sort((a, b) => signe * comparer(a, b));
}

export function listeAffichee(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  criteres: CriteresListe,
): Fiche[] {
  return trierFiches(
    definition,
    filtrerFiches(definition, fiches, criteres.recherche, criteres.filtreStatut),
    criteres.triColonne,
    criteres.triSens,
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
