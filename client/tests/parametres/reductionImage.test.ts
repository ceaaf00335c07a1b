import { describe, expect, it } from 'vitest';
import { dimensionsReduites, formatConserve } from '../../src/parametres/reductionImage';

describe('visuels importés', () => {
  it.each([
    [
      [4000, 3000],
      [1000, 750],
    ],
    [
      [600, 2400],
      [250, 1000],
    ],
    [
      [1000, 1000],
      [1000, 1000],
    ],
    [
      [320, 80],
      [320, 80],
    ],
    [
      [5000, 2],
      [1000, 1],
    ],
  ])('%o tient dans 1 000 px sur son grand côté : %o', ([largeur, hauteur], attendu) => {
    const r = dimensionsReduites(largeur, hauteur);
    expect([r.largeur, r.hauteur]).toEqual(attendu);
  });

  it.each([
    ['image/png', 'image/png'],
    ['image/jpeg', 'image/jpeg'],
    ['image/webp', 'image/png'],
  ])('%s est gardé en %s, format que le PDF sait lire', (entree, sortie) => {
    expect(formatConserve(entree)).toBe(sortie);
  });
});
