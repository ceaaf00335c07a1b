/** Ordres dans lesquels la base rend les fiches, que toute copie en mémoire doit reproduire. */
import type { Fiche } from './fiche';

/** Clé primaire : l'ordre d'une table lue entière. */
export const parIdentifiant = (a: Fiche, b: Fiche): number =>
  a.id < b.id ? -1 : a.id > b.id ? 1 : 0;

/** Lecture d'un mode : la plus récemment modifiée d'abord, puis l'identifiant. */
export function parModification(a: Fiche, b: Fiche): number {
  if (a.modifie_le !== b.modifie_le) return a.modifie_le < b.modifie_le ? 1 : -1;
  return parIdentifiant(a, b);
}
