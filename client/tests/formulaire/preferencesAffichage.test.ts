import { describe, expect, it } from 'vitest';
import {
  appliquerPreferences,
  lirePreferences,
  preferencesParDefaut,
  type CibleAffichage,
} from '../../src/formulaire/preferencesAffichage';

/** Stockage en mémoire, à l'image de localStorage. */
class StockageMemoire implements Storage {
  private valeurs = new Map<string, string>();
  get length() {
    return this.valeurs.size;
  }
  clear() {
    this.valeurs.clear();
  }
  getItem(cle: string) {
    return this.valeurs.get(cle) ?? null;
  }
  key(i: number) {
    return [...this.valeurs.keys()][i] ?? null;
  }
  removeItem(cle: string) {
    this.valeurs.delete(cle);
  }
  setItem(cle: string, valeur: string) {
    this.valeurs.set(cle, valeur);
  }
}

function styleMemoire(): CSSStyleDeclaration & { lues: Record<string, string> } {
  const lues: Record<string, string> = {};
  return { lues, setProperty: (nom: string, valeur: string) => (lues[nom] = valeur) } as never;
}

function cible(telephone: boolean, valeurs: Record<string, unknown> = {}) {
  const stockage = new StockageMemoire();
  for (const [cle, valeur] of Object.entries(valeurs))
    stockage.setItem(cle, JSON.stringify(valeur));
  const style = styleMemoire();
  return { stockage, style, telephone } satisfies CibleAffichage;
}

describe('lecture des préférences', () => {
  it.each([
    ['bureau sans valeur', false, {}, null, [44, 8]],
    ['téléphone sans valeur', true, {}, null, [40, 2]],
    ['hauteur bornée', false, { 'tandik-form-affichage': { hauteurChampPx: 80 } }, null, [56, 8]],
    [
      'valeurs trop basses',
      false,
      { 'tandik-form-affichage': { hauteurChampPx: 12, espacementLibellePx: 1 } },
      null,
      [40, 2],
    ],
    [
      'zéro et texte',
      false,
      { 'tandik-form-affichage': { hauteurChampPx: 0, espacementLibellePx: 'x' } },
      null,
      [44, 8],
    ],
    [
      'compte d’abord',
      false,
      {
        'tandik-form-affichage': { hauteurChampPx: 50 },
        'tandik-form-affichage-u1': { hauteurChampPx: 52, espacementLibellePx: 10 },
      },
      'u1',
      [52, 10],
    ],
    [
      'clé générale sans valeur du compte',
      false,
      { 'tandik-form-affichage': { hauteurChampPx: 50, espacementLibellePx: 4 } },
      'u2',
      [50, 4],
    ],
    [
      'personnalisé sur téléphone',
      true,
      {
        'tandik-form-affichage-android': {
          hauteurChampPx: 44,
          espacementLibellePx: 8,
          personnaliseParUtilisateur: true,
        },
      },
      null,
      [44, 8],
    ],
  ] as const)('%s', (_, telephone, valeurs, compte, [hauteur, espacement]) => {
    expect(lirePreferences(cible(telephone, valeurs), compte)).toEqual({
      hauteurChampPx: hauteur,
      espacementLibellePx: espacement,
    });
  });

  it('un texte illisible rend les valeurs par défaut', () => {
    const c = cible(false);
    c.stockage.setItem('tandik-form-affichage', '{pas du json');
    expect(lirePreferences(c)).toEqual(preferencesParDefaut(false));
  });

  it('sur téléphone, les valeurs de bureau non choisies sont réécrites en 40 et 2', () => {
    const c = cible(true, {
      'tandik-form-affichage-android': { hauteurChampPx: 44, espacementLibellePx: 8 },
    });
    expect(lirePreferences(c, 'u1')).toEqual({ hauteurChampPx: 40, espacementLibellePx: 2 });
    const attendu = {
      hauteurChampPx: 40,
      espacementLibellePx: 2,
      personnaliseParUtilisateur: false,
      versionSchema: 2,
    };
    expect(JSON.parse(c.stockage.getItem('tandik-form-affichage-android')!)).toEqual(attendu);
    expect(JSON.parse(c.stockage.getItem('tandik-form-affichage-android-u1')!)).toEqual(attendu);
  });
});

describe('application des préférences', () => {
  it('borne, pose les variables de page et stocke sous les deux clés', () => {
    const c = cible(false, { 'tandik-form-affichage-u1': { personnaliseParUtilisateur: true } });
    appliquerPreferences(c, { hauteurChampPx: 70, espacementLibellePx: 0 }, 'u1');
    expect(c.style.lues).toEqual({ '--tandik-field-height': '56px', '--tandik-label-gap': '2px' });
    const attendu = {
      hauteurChampPx: 56,
      espacementLibellePx: 2,
      personnaliseParUtilisateur: true,
      versionSchema: 2,
    };
    expect(JSON.parse(c.stockage.getItem('tandik-form-affichage')!)).toEqual(attendu);
    expect(JSON.parse(c.stockage.getItem('tandik-form-affichage-u1')!)).toEqual(attendu);
  });

  it('sans valeur stockée, la personnalisation reste fausse et la clé du téléphone est utilisée', () => {
    const c = cible(true);
    appliquerPreferences(c, { hauteurChampPx: 48, espacementLibellePx: 6 });
    expect(JSON.parse(c.stockage.getItem('tandik-form-affichage-android')!)).toEqual({
      hauteurChampPx: 48,
      espacementLibellePx: 6,
      personnaliseParUtilisateur: false,
      versionSchema: 2,
    });
    expect(c.stockage.getItem('tandik-form-affichage')).toBeNull();
  });
});
