/** Chiffres clés au-dessus de la liste : les exemples ne comptent que s'ils sont seuls affichés. */
import type { DefinitionModule } from '../noyau/definitions';
import { estExemple, type Fiche } from '../noyau/fiche';
import { evaluerIndicateurs, type ValeurIndicateur } from '../noyau/servicesDefinition';

export function seulementDesExemples(fiches: readonly Fiche[]): boolean {
  return fiches.length > 0 && fiches.every(estExemple);
}

// Une liste inchangée d'une visite à l'autre garde ses chiffres : ils ne sont pas recalculés.
const derniersChiffres = new WeakMap<
  readonly Fiche[],
  { module: string; chiffres: ValeurIndicateur[] }
>();

export function chiffresCles(
  definition: DefinitionModule,
  affichees: readonly Fiche[],
): ValeurIndicateur[] {
  const connus = derniersChiffres.get(affichees);
  if (connus?.module === definition.id) return connus.chiffres;
  // Sans exemple affiché, la liste telle quelle : pas de copie de toute la table.
  const retenues =
    !affichees.some(estExemple) || seulementDesExemples(affichees)
      ? affichees
      : affichees.filter((fiche) => !estExemple(fiche));
  const chiffres = evaluerIndicateurs(definition, retenues);
  derniersChiffres.set(affichees, { module: definition.id, chiffres });
  return chiffres;
}

/**
 * « 3 éléments (exemples) · Lecture seule » : le décompte sous le titre du module. Une liste
 * dont la lecture s'est arrêtée après les premières fiches ne se fait pas passer pour entière.
 */
export function decompteListe(
  affichees: readonly Fiche[],
  peutEcrire: boolean,
  lectureInterrompue = false,
): string {
  const n = affichees.length;
  const elements = `${n} ${n <= 1 ? 'élément' : 'éléments'}`;
  const lecture = peutEcrire ? '' : ' · Lecture seule';
  if (lectureInterrompue)
    return `Liste incomplète : ${elements} lu(s), la lecture des autres a échoué${lecture}`;
  const exemples = seulementDesExemples(affichees) ? ' (exemples)' : '';
  return `${elements}${exemples}${lecture}`;
}
