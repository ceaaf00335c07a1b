import { describe, expect, it } from 'vitest';
import { enregistrerTheme, lireTheme } from '../../src/commun/theme';
import { stockageMemoire } from '../acces/stockageMemoire';

const illisible: Storage = {
  length: 0,
  clear() {},
  key: () => null,
  getItem() {
    throw new Error('SecurityError');
  },
  removeItem() {},
  setItem() {
    throw new Error('QuotaExceededError');
  },
};

describe('thème', () => {
  it.each([
    [{}, undefined, 'clair'],
    [{ 'tandik-theme': 'sombre' }, undefined, 'sombre'],
    [{ 'tandik-theme': 'nuit' }, undefined, 'clair'],
    [{ 'tandik-theme': 'sombre', 'tandik-theme-a1': 'clair' }, 'a1', 'clair'],
    [{ 'tandik-theme': 'clair', 'tandik-theme-a1': 'sombre' }, 'a1', 'sombre'],
    [{ 'tandik-theme': 'sombre', 'tandik-theme-a1': 'bleu' }, 'a1', 'sombre'],
    [{ 'tandik-theme-a1': 'sombre' }, 'b2', 'clair'],
  ] as [Record<string, string>, string | undefined, string][])(
    '%o pour le compte %s → %s',
    (valeurs, compte, attendu) => {
      expect(lireTheme(stockageMemoire(valeurs), compte)).toBe(attendu);
    },
  );

  it('un stockage illisible donne le thème clair et son écriture ne lève rien', () => {
    expect(lireTheme(illisible, 'a1')).toBe('clair');
    expect(() => enregistrerTheme(illisible, 'sombre', 'a1')).not.toThrow();
  });

  it("écrit le thème de l'appareil et celui du compte courant", () => {
    const s = stockageMemoire({});
    enregistrerTheme(s, 'sombre', 'a1');
    expect(s.getItem('tandik-theme')).toBe('sombre');
    expect(s.getItem('tandik-theme-a1')).toBe('sombre');
    enregistrerTheme(s, 'clair');
    expect(s.getItem('tandik-theme')).toBe('clair');
    expect(s.getItem('tandik-theme-a1')).toBe('sombre');
  });
});
