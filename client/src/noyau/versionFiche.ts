/**
 * Règle de version d'une fiche, la même ici et dans le serveur du réseau local (tables
 * partagées sous tests/regles/).
 */

export type DecisionVersion =
  | { conflit: false; nouvelleVersion: number; supprimee?: undefined }
  | { conflit: true; nouvelleVersion: null; supprimee?: undefined }
  | { conflit: false; nouvelleVersion: null; supprimee: true };

/**
 * Version d'une fiche stockée : une fiche présente a au moins la version 1, même écrite sans
 * version ou avec une valeur illisible.
 */
export function versionLue(fiche: { version_enregistrement?: unknown }): number {
  const version = fiche.version_enregistrement;
  return typeof version === 'number' && Number.isSafeInteger(version) && version >= 1 ? version : 1;
}

/**
 * `versionStockee` : version de la fiche présente (null : aucune) ; `versionBase` : celle sur
 * laquelle l'auteur a travaillé (null : non dite). Une base périmée est un conflit, sauf forcée ;
 * une base dite sur une fiche absente veut dire qu'elle a été supprimée depuis : refusée, sauf
 * forcée, plutôt que recréée en défaisant la suppression sans que personne le voie.
 */
export function decisionVersion(
  versionStockee: number | null,
  versionBase: null,
): { conflit: false; nouvelleVersion: number };
export function decisionVersion(
  versionStockee: number | null,
  versionBase: number | null,
  force?: boolean,
): DecisionVersion;
export function decisionVersion(
  versionStockee: number | null,
  versionBase: number | null,
  force = false,
): DecisionVersion {
  if (versionStockee === null) {
    return versionBase !== null && !force
      ? { conflit: false, nouvelleVersion: null, supprimee: true }
      : { conflit: false, nouvelleVersion: 1 };
  }
  if (versionBase !== null && !force && versionBase < versionStockee) {
    return { conflit: true, nouvelleVersion: null };
  }
  return { conflit: false, nouvelleVersion: Math.max(versionStockee, versionBase ?? 0) + 1 };
}
