/**
 * Identifiants des premières lignes de la dernière liste complète de chaque table et de chaque
 * mode, gardés d'un lancement à l'autre : à la prochaine ouverture, ce sont elles que l'écran
 * peint avant la table entière, et la liste complète ne les déplace plus. Une seule petite clé ;
 * un stockage absent, plein ou illisible fait seulement perdre ce début.
 */
import { stockageLocal } from '../commun/stockageNavigateur';

export const CLE_PREMIERES_RETENUES = 'tandik-premieres-lignes';

type Retenues = Record<string, string[]>;

const cleDuMode = (table: string, formation: boolean) =>
  `${table}|${formation ? 'formation' : 'reel'}`;

function lireTout(): Retenues {
  try {
    const valeur: unknown = JSON.parse(stockageLocal()?.getItem(CLE_PREMIERES_RETENUES) ?? '{}');
    return valeur && typeof valeur === 'object' && !Array.isArray(valeur)
      ? (valeur as Retenues)
      : {};
  } catch {
    return {};
  }
}

export function premieresRetenues(table: string, formation: boolean): string[] {
  const ids = lireTout()[cleDuMode(table, formation)];
  return Array.isArray(ids) ? ids.filter((id): id is string => typeof id === 'string') : [];
}

export function retenirPremieres(table: string, formation: boolean, ids: readonly string[]): void {
  const tout = lireTout();
  const cle = cleDuMode(table, formation);
  if (JSON.stringify(tout[cle]) === JSON.stringify(ids)) return;
  tout[cle] = [...ids];
  try {
    stockageLocal()?.setItem(CLE_PREMIERES_RETENUES, JSON.stringify(tout));
  } catch {
    // Stockage plein ou refusé : la prochaine ouverture peindra d'abord les plus récentes.
  }
}
