import { describe, expect, it } from 'vitest';
import {
  clavierVirtuelOuvert,
  estDispositionTelephone,
  gabaritDe,
  type EtatClavier,
} from '../../src/coquille/disposition';
import { reglageTitre } from '../../src/interface/ajustementTitre';

describe('disposition', () => {
  it.each([
    [639, 900, false, true, 'telephone'],
    [640, 900, false, false, 'tablette'],
    [1023, 800, false, false, 'tablette'],
    [1024, 800, false, false, 'bureau'],
    [844, 390, true, true, 'telephone'],
    [920, 500, true, true, 'telephone'],
    [921, 500, true, false, 'tablette'],
    [844, 501, true, false, 'tablette'],
    [844, 390, false, false, 'tablette'],
  ] as const)('%i × %i, pointeur grossier %s', (largeur, hauteur, grossier, tel, gabarit) => {
    const f = { largeur, hauteur, pointeurGrossier: grossier };
    expect(estDispositionTelephone(f)).toBe(tel);
    expect(gabaritDe(f)).toBe(gabarit);
  });

  const base: EtatClavier = {
    largeur: 390,
    hauteurFenetre: 800,
    hauteurVisible: 800,
    baliseFocus: 'body',
    typeFocus: '',
  };
  it.each([
    [{}, false],
    [{ hauteurVisible: 600 }, true],
    [{ hauteurVisible: 630 }, false],
    [{ baliseFocus: 'input', typeFocus: 'text' }, true],
    [{ baliseFocus: 'input', typeFocus: 'checkbox' }, false],
    [{ baliseFocus: 'input', typeFocus: 'file' }, false],
    [{ baliseFocus: 'select' }, true],
    [{ baliseFocus: 'textarea' }, true],
    [{ largeur: 639, hauteurVisible: 300 }, true],
    [{ largeur: 640, hauteurVisible: 300, baliseFocus: 'input', typeFocus: 'text' }, false],
  ] as [Partial<EtatClavier>, boolean][])('clavier %o → %s', (etat, ouvert) => {
    expect(clavierVirtuelOuvert({ ...base, ...etat })).toBe(ouvert);
  });
});

describe('ajustement du titre', () => {
  // Largeur simulée : proportionnelle à la taille et à l'espacement des lettres.
  const debordement = (boite: number) => (r: { taillePx: number; espacementEm: number }) =>
    20 * r.taillePx * (1 + r.espacementEm) - boite;

  it('laisse 16,5 px quand le titre tient', () => {
    expect(reglageTitre(debordement(400))).toEqual({ taillePx: 16.5, espacementEm: 0 });
  });
  it("réduit d'abord la taille", () => {
    const r = reglageTitre(debordement(300));
    expect(r.espacementEm).toBe(0);
    expect(r.taillePx).toBeLessThan(15.1);
    expect(r.taillePx).toBeGreaterThan(14);
  });
  it("resserre l'espacement sous 11,2 px puis descend jusqu'à 10 px", () => {
    expect(reglageTitre(debordement(220)).taillePx).toBe(11.2);
    expect(reglageTitre(debordement(220)).espacementEm).toBeLessThan(0);
    expect(reglageTitre(debordement(50))).toEqual({ taillePx: 10, espacementEm: -0.04 });
  });
});
