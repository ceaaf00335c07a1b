/** Bulletins d'un mois : ceux dont la période est ce mois, triés par matricule ; les illisibles à part. */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { texteValeur } from '../noyau/texteValeur';
import { cleMois, memeMois, moisDateFiche, moisFiche, type Mois } from './periodeMois';

export interface BulletinsDuMois {
  retenus: Fiche[];
  /** Période illisible, payés ce mois-ci ou à une date inconnue : à nommer, jamais à écarter en silence. */
  illisibles: Fiche[];
}

/** Par matricule, puis par numéro de la fiche : « DAD-2 » avant « DAD-10 ». */
export function comparerParMatricule(definition: DefinitionModule) {
  const cles = [definition.champLien ?? definition.champCle, definition.champCle];
  return (a: Fiche, b: Fiche) => {
    for (const cle of cles) {
      const ordre = texteValeur(a[cle]).localeCompare(texteValeur(b[cle]), 'fr', { numeric: true });
      if (ordre !== 0) return ordre;
    }
    return 0;
  };
}

export function bulletinsDuMois(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  mois: Mois,
): BulletinsDuMois {
  const retenus: Fiche[] = [];
  const illisibles: Fiche[] = [];
  for (const fiche of fiches) {
    const periode = moisFiche(definition, fiche);
    if (periode) {
      if (memeMois(periode, mois)) retenus.push(fiche);
      continue;
    }
    const paiement = moisDateFiche(definition, fiche);
    if (paiement === null || memeMois(paiement, mois)) illisibles.push(fiche);
  }
  const ordre = comparerParMatricule(definition);
  return { retenus: retenus.sort(ordre), illisibles: illisibles.sort(ordre) };
}

/** Mois présents dans les fiches, du plus récent au plus ancien. */
export function moisDisponibles(definition: DefinitionModule, fiches: readonly Fiche[]): Mois[] {
  const vus = new Map<string, Mois>();
  for (const fiche of fiches) {
    const m = moisFiche(definition, fiche);
    if (m) vus.set(cleMois(m), m);
  }
  return [...vus.entries()].sort(([a], [b]) => b.localeCompare(a)).map(([, m]) => m);
}

/** Message qui nomme les bulletins laissés hors du lot, par leur numéro. */
export function messageIllisibles(definition: DefinitionModule, illisibles: readonly Fiche[]) {
  if (illisibles.length === 0) return '';
  const noms = illisibles.map((f) => texteValeur(f[definition.champCle]) || f.id.slice(0, 8));
  return ` Période illisible, non incluse : ${noms.join(', ')}.`;
}
