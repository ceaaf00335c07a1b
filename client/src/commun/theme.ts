/** Thème de couleurs : mémoire par appareil et par compte, appliqué à la racine du document. */

export type Theme = 'clair' | 'sombre';

export const CLE_THEME = 'tandik-theme';

export function cleThemeCompte(idCompte: string): string {
  return `${CLE_THEME}-${idCompte}`;
}

/** Un stockage illisible ou une valeur inattendue retombe sur le thème clair. */
export function lireTheme(stockage: Storage, idCompte?: string): Theme {
  try {
    if (idCompte) {
      const propre = stockage.getItem(cleThemeCompte(idCompte));
      if (propre === 'clair' || propre === 'sombre') return propre;
    }
    return stockage.getItem(CLE_THEME) === 'sombre' ? 'sombre' : 'clair';
  } catch {
    return 'clair';
  }
}

export function enregistrerTheme(stockage: Storage, theme: Theme, idCompte?: string): void {
  try {
    stockage.setItem(CLE_THEME, theme);
    if (idCompte) stockage.setItem(cleThemeCompte(idCompte), theme);
  } catch {
    // Une préférence perdue n'empêche pas de travailler.
  }
}

export function appliquerTheme(racine: HTMLElement, theme: Theme): void {
  racine.setAttribute('data-theme', theme);
}
