/**
 * Provenance des listes corrigées après une écriture : la liste d'où chacune vient, les fiches
 * retirées et les fiches rangées. Les fiches communes aux deux listes y gardent le même ordre :
 * un écran qui a calculé quelque chose sur la précédente peut le corriger au lieu de le refaire.
 */
import type { Fiche } from '../noyau/fiche';

export interface Provenance {
  precedente: readonly Fiche[];
  retirees: readonly Fiche[];
  ajoutees: readonly Fiche[];
}

const provenances = new WeakMap<readonly Fiche[], Provenance>();

export function noterProvenance(liste: readonly Fiche[], provenance: Provenance): void {
  // Une seule génération : sinon chaque liste retiendrait toutes celles d'avant, sans fin.
  provenances.delete(provenance.precedente);
  provenances.set(liste, provenance);
}

export function provenanceDe(liste: readonly Fiche[]): Provenance | undefined {
  return provenances.get(liste);
}
