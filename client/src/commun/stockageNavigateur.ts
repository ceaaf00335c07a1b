/** Accès aux stockages web : leur simple lecture peut lever une erreur quand le navigateur les refuse. */
export function stockageLocal(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

export function stockageSession(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

/** Lecture d'une clé ; un stockage absent ou refusé se lit comme une clé vide. */
export function lireStockage(stockage: Storage | null, cle: string): string | null {
  try {
    return stockage?.getItem(cle) ?? null;
  } catch {
    return null;
  }
}

/** Écrit ou retire (`null`) une clé ; faux quand le stockage manque, se refuse ou est plein. */
export function ecrireStockage(
  stockage: Storage | null,
  cle: string,
  valeur: string | null,
): boolean {
  try {
    if (!stockage) return false;
    if (valeur === null) stockage.removeItem(cle);
    else stockage.setItem(cle, valeur);
    return true;
  } catch {
    return false;
  }
}
