/** Hauteur des champs et écart des libellés, par disposition et par compte, gardés sur l'appareil. */

export interface PreferencesAffichage {
  hauteurChampPx: number;
  espacementLibellePx: number;
}

/** Ce qui est lu et écrit : le stockage local et la racine de la page qui reçoit les variables. */
export interface CibleAffichage {
  stockage: Storage | null;
  style: CSSStyleDeclaration | null;
  telephone: boolean;
}

export const CLE_AFFICHAGE = 'tandik-form-affichage';
export const CLE_AFFICHAGE_TELEPHONE = 'tandik-form-affichage-android';
const VERSION_SCHEMA = 2;

const DEFAUTS_BUREAU: PreferencesAffichage = { hauteurChampPx: 44, espacementLibellePx: 8 };
const DEFAUTS_TELEPHONE: PreferencesAffichage = { hauteurChampPx: 40, espacementLibellePx: 2 };

const borner = (valeur: number, min: number, max: number) => Math.min(max, Math.max(min, valeur));
export const bornerHauteur = (v: number) => borner(Math.round(v), 40, 56);
export const bornerEspacement = (v: number) => borner(Math.round(v), 2, 16);

const cleDe = (telephone: boolean) => (telephone ? CLE_AFFICHAGE_TELEPHONE : CLE_AFFICHAGE);

export function preferencesParDefaut(telephone: boolean): PreferencesAffichage {
  return { ...(telephone ? DEFAUTS_TELEPHONE : DEFAUTS_BUREAU) };
}

function texteStocke(stockage: Storage, cle: string, compteId?: string | null): string | null {
  if (compteId) {
    const duCompte = stockage.getItem(`${cle}-${compteId}`);
    if (duCompte !== null) return duCompte;
  }
  return stockage.getItem(cle);
}

function ecrire(
  stockage: Storage,
  cle: string,
  compteId: string | null | undefined,
  valeur: object,
): void {
  const texte = JSON.stringify({ ...valeur, versionSchema: VERSION_SCHEMA });
  stockage.setItem(cle, texte);
  if (compteId) stockage.setItem(`${cle}-${compteId}`, texte);
}

function nombreOu(valeur: unknown, defaut: number): number {
  const n = Number(valeur);
  return valeur === undefined || valeur === null || n === 0 || Number.isNaN(n) ? defaut : n;
}

export function lirePreferences(
  cible: CibleAffichage,
  compteId?: string | null,
): PreferencesAffichage {
  const defauts = preferencesParDefaut(cible.telephone);
  try {
    if (!cible.stockage) return defauts;
    const cle = cleDe(cible.telephone);
    const texte = texteStocke(cible.stockage, cle, compteId);
    if (texte === null) return defauts;
    const lu = JSON.parse(texte) as Record<string, unknown>;
    const hauteur = bornerHauteur(nombreOu(lu.hauteurChampPx, defauts.hauteurChampPx));
    const espacement = bornerEspacement(
      nombreOu(lu.espacementLibellePx, defauts.espacementLibellePx),
    );
    // Des valeurs de bureau recopiées sur un téléphone, jamais choisies : on reprend celles du téléphone.
    if (
      cible.telephone &&
      lu.personnaliseParUtilisateur !== true &&
      hauteur === DEFAUTS_BUREAU.hauteurChampPx &&
      espacement === DEFAUTS_BUREAU.espacementLibellePx
    ) {
      ecrire(cible.stockage, cle, compteId, {
        ...DEFAUTS_TELEPHONE,
        personnaliseParUtilisateur: false,
      });
      return preferencesParDefaut(true);
    }
    return { hauteurChampPx: hauteur, espacementLibellePx: espacement };
  } catch {
    return defauts;
  }
}

function personnalisationStockee(
  stockage: Storage,
  cle: string,
  compteId?: string | null,
): boolean {
  try {
    const texte = texteStocke(stockage, cle, compteId);
    return (
      texte !== null &&
      (JSON.parse(texte) as Record<string, unknown>).personnaliseParUtilisateur === true
    );
  } catch {
    return false;
  }
}

export function appliquerPreferences(
  cible: CibleAffichage,
  preferences: PreferencesAffichage,
  compteId?: string | null,
): void {
  const hauteurChampPx = bornerHauteur(preferences.hauteurChampPx);
  const espacementLibellePx = bornerEspacement(preferences.espacementLibellePx);
  cible.style?.setProperty('--tandik-field-height', `${hauteurChampPx}px`);
  cible.style?.setProperty('--tandik-label-gap', `${espacementLibellePx}px`);
  if (!cible.stockage) return;
  const cle = cleDe(cible.telephone);
  try {
    const personnaliseParUtilisateur = personnalisationStockee(cible.stockage, cle, compteId);
    ecrire(cible.stockage, cle, compteId, {
      hauteurChampPx,
      espacementLibellePx,
      personnaliseParUtilisateur,
    });
  } catch {
    // Stockage plein ou refusé : l'affichage garde les valeurs appliquées.
  }
}
