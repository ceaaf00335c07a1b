/** Thème du compte courant, appliqué à la racine et mémorisé pour l'appareil et pour le compte. */
import { useCallback, useEffect, useState } from 'preact/hooks';
import { stockageLocal } from '../commun/stockageNavigateur';
import { appliquerTheme, enregistrerTheme, lireTheme, type Theme } from '../commun/theme';

function themeDe(idCompte?: string): Theme {
  const stockage = stockageLocal();
  return stockage ? lireTheme(stockage, idCompte) : 'clair';
}

export function useTheme(idCompte?: string): [Theme, () => void] {
  const [theme, setTheme] = useState<Theme>(() => themeDe(idCompte));

  useEffect(() => setTheme(themeDe(idCompte)), [idCompte]);
  useEffect(() => appliquerTheme(document.documentElement, theme), [theme]);

  const basculer = useCallback(() => {
    const suivant: Theme = theme === 'clair' ? 'sombre' : 'clair';
    const stockage = stockageLocal();
    if (stockage) enregistrerTheme(stockage, suivant, idCompte);
    setTheme(suivant);
  }, [theme, idCompte]);

  return [theme, basculer];
}
