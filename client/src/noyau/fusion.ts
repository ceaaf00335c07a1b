/**
 * Fusion d'une fiche reçue d'un autre appareil (tirage Wi-Fi, paquet de synchronisation,
 * règlement d'un 409) avec la fiche locale, et union des listes de tombstones. Pur : l'appelant
 * lit et écrit. Les mêmes changements reçus dans n'importe quel ordre donnent la même table.
 */
import type { Fiche } from './fiche';
import { MAX_TOMBSTONES, type Tombstone } from './tombstones';
import { decisionVersion, versionLue } from './versionFiche';

export type DecisionFusion = 'garder' | 'remplacer' | 'conflit';

/**
 * Une fiche recréée après suppression (cree_le plus récent) commence une nouvelle vie et
 * l'emporte ; dans une même vie, la règle de version décide, la version de base d'une fiche
 * reçue étant celle qui précède la sienne. Deux écritures différentes de même version sont
 * un conflit ; une fiche reçue plus ancienne que la locale est ignorée.
 */
export function deciderFusion(locale: Fiche | null, distante: Fiche): DecisionFusion {
  if (!locale) return 'remplacer';
  if (locale.op_uuid === distante.op_uuid) return 'garder';
  if (locale.cree_le !== distante.cree_le) {
    return distante.cree_le > locale.cree_le ? 'remplacer' : 'garder';
  }
  const versionLocale = versionLue(locale);
  const versionDistante = versionLue(distante);
  if (!decisionVersion(versionLocale, versionDistante - 1).conflit) return 'remplacer';
  return versionDistante === versionLocale ? 'conflit' : 'garder';
}

/** En attendant le choix de l'utilisateur, chaque appareil retient la même des deux fiches. */
export function ficheRetenueEnConflit(a: Fiche, b: Fiche): Fiche {
  if (a.modifie_le !== b.modifie_le) return a.modifie_le > b.modifie_le ? a : b;
  return a.op_uuid >= b.op_uuid ? a : b;
}

/** Une suppression efface les écritures qu'elle a vues, pas celles qui l'ont suivie. */
export function effaceePar(fiche: Fiche, tombstone: Tombstone): boolean {
  return tombstone.deleted_at >= fiche.modifie_le;
}

const cle = (t: Pick<Tombstone, 'table' | 'id'>) => `${t.table}|${t.id}`;
const rang = (t: Tombstone) => `${t.deleted_at}|${cle(t)}`;

function plusRecente(a: Tombstone, b: Tombstone): Tombstone {
  if (a.deleted_at !== b.deleted_at) return a.deleted_at > b.deleted_at ? a : b;
  return a.deleted_by >= b.deleted_by ? a : b;
}

/**
 * Union de deux listes : une marque par fiche, la plus récente ; rangées par date puis par clé,
 * les plus récentes gardées. Le résultat ne dépend ni de l'ordre des listes ni de leur contenu.
 */
export function unirTombstones(a: readonly Tombstone[], b: readonly Tombstone[]): Tombstone[] {
  const parCle = new Map<string, Tombstone>();
  for (const t of [...a, ...b]) {
    const connue = parCle.get(cle(t));
    parCle.set(cle(t), connue ? plusRecente(connue, t) : t);
  }
  return [...parCle.values()]
    .sort((x, y) => (rang(x) < rang(y) ? -1 : rang(x) > rang(y) ? 1 : 0))
    .slice(-MAX_TOMBSTONES);
}

/** Les fiches d'une table, par id, et les tombstones de tout l'appareil. */
export interface EtatTable {
  fiches: Readonly<Record<string, Fiche>>;
  tombstones: readonly Tombstone[];
}

export type ChangementRecu = { fiche: Fiche } | { tombstone: Tombstone };

export interface ResultatFusion {
  etat: EtatTable;
  decision: DecisionFusion;
  /** En cas de conflit : la fiche locale d'avant et la fiche reçue, à proposer au choix. */
  conflit?: { locale: Fiche; distante: Fiche };
}

export function appliquerChangement(
  table: string,
  etat: EtatTable,
  changement: ChangementRecu,
): ResultatFusion {
  if ('tombstone' in changement) {
    const { tombstone } = changement;
    const tombstones = unirTombstones(etat.tombstones, [tombstone]);
    const locale = tombstone.table === table ? etat.fiches[tombstone.id] : undefined;
    if (!locale || !effaceePar(locale, tombstone)) {
      return { etat: { ...etat, tombstones }, decision: 'garder' };
    }
    const { [tombstone.id]: _effacee, ...fiches } = etat.fiches;
    return { etat: { fiches, tombstones }, decision: 'remplacer' };
  }
  const { fiche } = changement;
  const marque = etat.tombstones.find((t) => t.table === table && t.id === fiche.id);
  if (marque && effaceePar(fiche, marque)) return { etat, decision: 'garder' };
  const locale = etat.fiches[fiche.id] ?? null;
  const decision = deciderFusion(locale, fiche);
  if (decision === 'garder') return { etat, decision };
  const retenue = decision === 'conflit' && locale ? ficheRetenueEnConflit(locale, fiche) : fiche;
  return {
    etat: { ...etat, fiches: { ...etat.fiches, [fiche.id]: retenue } },
    decision,
    ...(decision === 'conflit' && locale ? { conflit: { locale, distante: fiche } } : {}),
  };
}
