/** Ajuste le titre de l'en-tête sur une seule ligne en disposition téléphone. */

export interface ReglageTitre {
  taillePx: number;
  espacementEm: number;
}

const TOURS_MAX = 60;

/**
 * Réduit d'abord la taille jusqu'à 11,2 px, puis resserre les lettres jusqu'à −0,04 em,
 * puis réduit encore jusqu'à 10 px, tant que le texte déborde de plus d'un demi-pixel.
 */
export function reglageTitre(debordement: (r: ReglageTitre) => number): ReglageTitre {
  const r: ReglageTitre = { taillePx: 16.5, espacementEm: 0 };
  for (let tour = 0; tour < TOURS_MAX && debordement(r) > 0.5; tour += 1) {
    if (r.taillePx > 11.2) r.taillePx = Math.max(11.2, arrondi(r.taillePx - 0.4));
    else if (r.espacementEm > -0.04)
      r.espacementEm = Math.max(-0.04, arrondi(r.espacementEm - 0.005));
    else if (r.taillePx > 10) r.taillePx = Math.max(10, arrondi(r.taillePx - 0.3));
    else break;
  }
  return r;
}

function arrondi(x: number): number {
  return Math.round(x * 1000) / 1000;
}

function appliquer(titre: HTMLElement, r: ReglageTitre): void {
  titre.style.fontSize = `${r.taillePx}px`;
  titre.style.letterSpacing = `${r.espacementEm}em`;
}

export function ajusterTitre(titre: HTMLElement, telephone: boolean): void {
  if (!telephone) {
    titre.style.fontSize = '';
    titre.style.letterSpacing = '';
    return;
  }
  if (titre.clientWidth < 40) return;
  const r = reglageTitre((essai) => {
    appliquer(titre, essai);
    return titre.scrollWidth - titre.clientWidth;
  });
  appliquer(titre, r);
}
