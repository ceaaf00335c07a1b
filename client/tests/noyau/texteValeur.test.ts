import { describe, expect, it } from 'vitest';
import { texteValeur, texteValeurRogne } from '../../src/noyau/texteValeur';

// Zéro et faux sont des valeurs saisies : seuls l'absent et le nul donnent un texte vide.
describe('texteValeur', () => {
  it.each([
    [undefined, '', ''],
    [null, '', ''],
    [0, '0', '0'],
    [false, 'false', 'false'],
    ['', '', ''],
    ['  DAD-1 \u00a0', '  DAD-1 \u00a0', 'DAD-1'],
    [12.5, '12.5', '12.5'],
  ])('%j donne %j, rogné %j', (valeur, attendu, rogne) => {
    expect(texteValeur(valeur)).toBe(attendu);
    expect(texteValeurRogne(valeur)).toBe(rogne);
  });
});
