/** Modification envoyée par un appareil secondaire à l'appareil maître, et son report en mémoire. */
import { estTableModule } from '../noyau/catalogueModules';
import type { Fiche } from '../noyau/fiche';

export interface MutationWifi {
  op_uuid: string;
  type: 'upsert' | 'delete';
  table: string;
  record?: Fiche;
  id?: string;
  base_version?: number;
  cree_le: string;
  /** Version locale gardée en connaissance de cause : repart forcée au rejeu. */
  force?: boolean;
}

/** Une entrée lue du stockage n'est retenue que si elle vise une table de module. */
export function estMutation(valeur: unknown): valeur is MutationWifi {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const m = valeur as Partial<MutationWifi>;
  return (
    typeof m.op_uuid === 'string' &&
    typeof m.table === 'string' &&
    estTableModule(m.table) &&
    ((m.type === 'upsert' && typeof m.record === 'object' && m.record !== null) ||
      (m.type === 'delete' && typeof m.id === 'string'))
  );
}

/** Liste JSON rangée dans le stockage : un texte illisible se lit vide, un élément abîmé est omis. */
export function lireListeStockee<T>(texte: string | null, estElement: (v: unknown) => v is T): T[] {
  if (!texte) return [];
  try {
    const valeur: unknown = JSON.parse(texte);
    return Array.isArray(valeur) ? valeur.filter(estElement) : [];
  } catch {
    return [];
  }
}

/** Une file illisible, ou un élément abîmé, ne doit ni bloquer le démarrage ni le rejeu. */
export const lireMutations = (texte: string | null): MutationWifi[] =>
  lireListeStockee(texte, estMutation);

/** Une même opération n'est jamais deux fois dans la file : la plus récente va en dernier. */
export function ajouterMutation(
  file: readonly MutationWifi[],
  mutation: MutationWifi,
): MutationWifi[] {
  return [...file.filter((m) => m.op_uuid !== mutation.op_uuid), mutation];
}

/** Identifiant visé par une opération, création ou suppression. */
export const idVise = (m: MutationWifi): string | undefined =>
  m.type === 'upsert' ? m.record?.id : m.id;

/** Les opérations en attente posées, dans l'ordre, sur une copie des tables reçues. */
export function appliquerMutations(
  tables: Readonly<Record<string, readonly Fiche[]>>,
  file: readonly MutationWifi[],
): Record<string, Fiche[]> {
  const resultat: Record<string, Fiche[]> = Object.fromEntries(
    Object.entries(tables).map(([table, fiches]) => [table, [...fiches]]),
  );
  for (const m of file) {
    const id = idVise(m);
    const fiches = (resultat[m.table] ??= []);
    const rang = fiches.findIndex((f) => f.id === id);
    if (m.type === 'delete') {
      if (rang >= 0) fiches.splice(rang, 1);
    } else if (m.record) {
      if (rang >= 0) fiches[rang] = m.record;
      else fiches.unshift(m.record);
    }
  }
  return resultat;
}
