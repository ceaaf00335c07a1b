/** Liste affichée : filtre de statut, recherche sans accents ni casse, tri stable. */
import type { DefinitionModule } from '../noyau/definitions';
import { provenanceDe } from '../donnees/provenanceListes';
import type { Fiche } from '../noyau/fiche';
import { normaliser } from '../commun/normalisation';
import { texteRecherche } from './texteRecherche';
import { corrigerTri, trierFiches, type SensTri } from './triFiches';

export type { SensTri };
export const TOUS = 'TOUS';

export interface CriteresListe {
  recherche: string;
  filtreStatut: string;
  triColonne: string;
  triSens: SensTri;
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

// Tri de chaque liste reçue : une frappe dans la recherche ne retrie rien, et la liste d'après
// une écriture est tirée du tri de celle d'où elle provient au lieu de retrier la table.
const trisParListe = new WeakMap<readonly Fiche[], { cle: string; triees: Fiche[] }>();

function trieesUneFois(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  colonne: string,
  sens: SensTri,
): Fiche[] {
  const cle = `${definition.id}|${colonne}|${sens}`;
  const connu = trisParListe.get(fiches);
  if (connu?.cle === cle) return connu.triees;
  const provenance = provenanceDe(fiches);
  const anterieur = provenance && trisParListe.get(provenance.precedente);
  const triees =
    (provenance &&
      anterieur?.cle === cle &&
      corrigerTri(definition, anterieur.triees, provenance, fiches, colonne, sens)) ||
    trierFiches(definition, fiches, colonne, sens);
  trisParListe.set(fiches, { cle, triees });
  return triees;
}

// Dernière recherche sur chaque liste triée : une requête qui prolonge la précédente (une
// lettre de plus) ne cherche que parmi les fiches que celle-ci a gardées.
const dernieresRecherches = new WeakMap<
  readonly Fiche[],
  { cherche: string; filtreStatut: string; gardees: readonly Fiche[] }
>();

/** Filtrer après le tri revient au même (tri stable, filtre qui garde l'ordre) et coûte moins. */
export function listeAffichee(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  criteres: CriteresListe,
): readonly Fiche[] {
  const { recherche, filtreStatut } = criteres;
  const triees = trieesUneFois(definition, fiches, criteres.triColonne, criteres.triSens);
  const cherche = normaliser(recherche);
  const derniere = dernieresRecherches.get(triees);
  const parmi =
    derniere?.filtreStatut === filtreStatut && cherche.includes(derniere.cherche)
      ? derniere.gardees
      : triees;
  const gardees = filtrerFiches(definition, parmi, recherche, filtreStatut);
  dernieresRecherches.set(triees, { cherche, filtreStatut, gardees });
  return gardees;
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
