import { describe, expect, it } from 'vitest';
import {
  CLE_ORIENTATION,
  lireOrientations,
  memoriserOrientation,
  profilPage,
  reinitialiserOrientations,
} from '../../src/documents/orientation';
import { stockageMemoire } from '../acces/stockageMemoire';

const defauts = { fiche: 'portrait', liste: 'landscape', vierge: 'landscape' };

describe('préférences d’orientation', () => {
  it.each([
    [null, defauts],
    ['{', defauts],
    ['{"fiche":"Portrait","liste":"portrait","vierge":3}', { ...defauts, liste: 'portrait' }],
    ['{"fiche":"landscape"}', { ...defauts, fiche: 'landscape' }],
  ])('lecture de %s', (brut, attendu) => {
    const stockage = stockageMemoire(brut === null ? {} : { [CLE_ORIENTATION]: brut });
    expect(lireOrientations(stockage)).toEqual(attendu);
  });

  it('mémoriser réécrit tout l’objet ; réinitialiser efface la clé', () => {
    const stockage = stockageMemoire({ [CLE_ORIENTATION]: '{"liste":"portrait","vierge":"x"}' });
    expect(memoriserOrientation('fiche', 'landscape', stockage)).toEqual({
      fiche: 'landscape',
      liste: 'portrait',
      vierge: 'landscape',
    });
    expect(JSON.parse(stockage.getItem(CLE_ORIENTATION)!)).toEqual({
      fiche: 'landscape',
      liste: 'portrait',
      vierge: 'landscape',
    });
    expect(reinitialiserOrientations(stockage)).toEqual(defauts);
    expect(stockage.getItem(CLE_ORIENTATION)).toBeNull();
  });

  it('sans stockage : les recommandations', () => {
    expect(lireOrientations(null)).toEqual(defauts);
  });

  it('profils de page', () => {
    expect(profilPage('portrait')).toMatchObject({
      largeurUtilePt: 539,
      maxColonnes: 6,
      maxChampsVierge: 5,
      margeCssMm: 12,
    });
    expect(profilPage('landscape')).toMatchObject({
      largeurUtilePt: 786,
      maxColonnes: 9,
      maxChampsVierge: 8,
      margeCssMm: 10,
    });
  });
});
