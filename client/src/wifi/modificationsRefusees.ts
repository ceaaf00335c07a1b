/**
 * Modifications de la file hors ligne que l'appareil maître a refusées au rejeu : gardées avec la
 * raison donnée, pour que leur auteur reprenne ses valeurs ou les écarte lui-même.
 */
import { estMutation, lireListeStockee, type MutationWifi } from './mutationWifi';

export interface ModificationRefusee {
  mutation: MutationWifi;
  /** Raison donnée par l'appareil maître, ou à défaut celle déduite du statut. */
  raison: string;
  statut: number;
  refusee_le: string;
}

const estRefus = (valeur: unknown): valeur is ModificationRefusee => {
  if (typeof valeur !== 'object' || valeur === null) return false;
  const r = valeur as Partial<ModificationRefusee>;
  return (
    estMutation(r.mutation) &&
    typeof r.raison === 'string' &&
    typeof r.statut === 'number' &&
    typeof r.refusee_le === 'string'
  );
};

export const lireRefus = (texte: string | null): ModificationRefusee[] =>
  lireListeStockee(texte, estRefus);

/** Une opération refusée deux fois (rejeux simultanés de deux onglets) n'est notée qu'une fois. */
export function ajouterRefus(
  liste: readonly ModificationRefusee[],
  nouveaux: readonly ModificationRefusee[],
): ModificationRefusee[] {
  const ops = new Set(nouveaux.map((r) => r.mutation.op_uuid));
  return [...liste.filter((r) => !ops.has(r.mutation.op_uuid)), ...nouveaux];
}
