import { describe, expect, it } from 'vitest';
import {
  brouillonInitial,
  CLE_BROUILLON,
  ecrireBrouillon,
  lireBrouillon,
} from '../../src/acces/brouillonAssistant';
import { structureInitiale } from '../../src/acces/structureInitiale';
import { structureParDefaut } from '../../src/noyau/structure';
import { stockageMemoire } from './stockageMemoire';

describe("brouillon de l'assistant", () => {
  it('reprend chaque champ de bon type et ignore les autres', () => {
    const stockage = stockageMemoire({
      [CLE_BROUILLON]: JSON.stringify({
        etape: 2,
        identifiant: 'chef',
        nomOrganisme: 42,
        paysCode: 'SN',
        villeSignature: null,
        signataireNom: 'Awa',
      }),
    });
    expect(lireBrouillon(stockage)).toEqual({
      ...brouillonInitial(),
      etape: 2,
      identifiant: 'chef',
      paysCode: 'SN',
      signataireNom: 'Awa',
    });
  });

  it.each([['{pas du json'], ['"texte"'], ['[1,2]'], ['{"etape":"2"}']])(
    'un brouillon illisible %s donne les valeurs initiales',
    (texte) => {
      expect(lireBrouillon(stockageMemoire({ [CLE_BROUILLON]: texte }))).toEqual(
        brouillonInitial(),
      );
    },
  );

  it("n'écrit jamais le PIN et survit à un stockage absent", () => {
    const stockage = stockageMemoire();
    ecrireBrouillon(stockage, { ...brouillonInitial(), etape: 2 });
    expect(stockage.getItem(CLE_BROUILLON)).not.toMatch(/pin/i);
    expect(lireBrouillon(stockage).etape).toBe(2);
    expect(lireBrouillon(null)).toEqual(brouillonInitial());
    expect(() => ecrireBrouillon(null, brouillonInitial())).not.toThrow();
  });
});

describe('structure initiale', () => {
  it("prend les valeurs par défaut quand seule l'étape 1 est remplie", () => {
    expect(
      structureInitiale({ ...brouillonInitial(), villeSignature: ' ', signataireFonction: '' }),
    ).toEqual(structureParDefaut());
  });

  it.each([
    ['CD', 'CD', 'CDF', 'République démocratique du Congo\nDevise : CDF (CDF)'],
    ['SN', 'SN', 'FCFA', 'Sénégal\nDevise : FCFA (XOF)'],
    ['XX', 'CG', 'FCFA', 'République du Congo\nDevise : FCFA (XAF)'],
  ])('pays %s', (choisi, code, devise, mentions) => {
    const s = structureInitiale({
      ...brouillonInitial(),
      paysCode: choisi,
      nomOrganisme: '  Atelier  ',
    });
    expect(s).toMatchObject({
      paysCode: code,
      devise,
      mentionsDroite: mentions,
      nomOrganisme: 'Atelier',
    });
  });
});
