import { describe, expect, it } from 'vitest';
import {
  anneesDuCalendrier,
  avancerDecennie,
  dateAffichee,
  grilleDuMois,
  reculerDecennie,
} from '../../src/formulaire/grilleCalendrier';

describe('grille du calendrier', () => {
  it.each([
    // 1er février 2026 : un dimanche, six cases vides avant lui.
    [2026, 2, 6, 28],
    // 1er juin 2026 : un lundi, aucune case vide.
    [2026, 6, 0, 30],
    [2024, 2, 3, 29],
    [2099, 12, 1, 31],
  ])('%i-%i : %i cases vides puis %i jours', (annee, mois, vides, jours) => {
    const grille = grilleDuMois(annee, mois);
    expect(grille.slice(0, vides).every((c) => c === null)).toBe(true);
    expect(grille[vides]).toBe(1);
    expect(grille.length - vides).toBe(jours);
    expect(grille[grille.length - 1]).toBe(jours);
  });

  it('années de 1920 à 2050', () => {
    const annees = anneesDuCalendrier();
    expect([annees.length, annees[0], annees[annees.length - 1]]).toEqual([131, 1920, 2050]);
  });

  it.each([
    [2099, 2050, 2089],
    [2045, 2050, 2035],
    [1925, 1935, 1920],
  ])('décennies depuis %i : +10a → %i, -10a → %i', (annee, plus, moins) => {
    expect(avancerDecennie(annee)).toBe(plus);
    expect(reculerDecennie(annee)).toBe(moins);
  });

  it('date choisie au format affiché', () => {
    expect(dateAffichee(5, 3, 2023)).toBe('05/03/2023');
  });
});
