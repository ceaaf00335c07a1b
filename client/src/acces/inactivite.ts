/** Délais de verrouillage automatique. */

export const LIMITE_INACTIVITE_PRINCIPAL_MS = 900_000;
export const LIMITE_INACTIVITE_SECONDAIRE_MS = 300_000;
export const INTERVALLE_CONTROLE_INACTIVITE_MS = 15_000;

/** Vrai quand l'instant de départ est posé (non nul) et que la limite (du poste principal par défaut) est atteinte. */
export function inactiviteDepassee(
  debutMs: number,
  maintenantMs: number,
  limiteMs = LIMITE_INACTIVITE_PRINCIPAL_MS,
): boolean {
  return debutMs !== 0 && maintenantMs - debutMs >= limiteMs;
}
