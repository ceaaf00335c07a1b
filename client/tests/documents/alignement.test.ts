import { describe, expect, it } from 'vitest';
import {
  alignementParDefaut,
  alignerCellule,
  alignerColonne,
  changerDensite,
  CLE_ALIGNEMENT,
  compterReglages,
  enregistrerAlignement,
  ID_ENTETE,
  lireAlignement,
  preferencesAlignementParDefaut,
  reinitialiserAlignement,
  resoudreAlignement,
} from '../../src/documents/alignement';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import { stockageMemoire } from '../acces/stockageMemoire';

describe('alignement par défaut', () => {
  const champ = (cle: string) =>
    catalogueModules.flatMap((m) => m.champs).find((c) => c.cle === cle)!;
  it.each([
    ['montant_verse', 'right'],
    ['reste_a_payer', 'right'],
    ['numero_cnss', 'center'],
    ['date_embauche', 'center'],
    ['nom_complet', 'left'],
    ['observations', 'left'],
  ])('%s du catalogue → %s', (cle, attendu) => {
    expect(alignementParDefaut(cle, champ(cle).type)).toBe(attendu);
  });
  it.each([
    [' Salaire_base ', 'texte', 'right'],
    ['note_finale', 'calcule', 'right'],
    ['note_finale', 'texte', 'left'],
    ['id', 'texte', 'center'],
    ['id_salarie', 'texte', 'center'],
    ['idee', 'texte', 'left'],
    ['etat_dossier', 'select', 'center'],
    ['libre', 'STATUT', 'center'],
    ['libre', 'Decimal', 'right'],
  ])('%s (%s) → %s', (cle, type, attendu) => {
    expect(alignementParDefaut(cle, type)).toBe(attendu);
  });
});

describe('résolution et réglages', () => {
  it('une colonne à gauche gouverne en-tête et cellules, sauf une cellule réglée', () => {
    let p = alignerColonne(preferencesAlignementParDefaut(), 'montant_verse', { h: 'left' });
    p = alignerCellule(p, 'f2', 'montant_verse', { h: 'center', v: 'top' });
    expect(resoudreAlignement(p, ID_ENTETE, 'montant_verse', 'montant').h).toBe('left');
    expect(resoudreAlignement(p, 'f1', 'montant_verse', 'montant')).toEqual({
      h: 'left',
      v: 'middle',
      pad: 'normal',
    });
    expect(resoudreAlignement(p, 'f2', 'montant_verse', 'montant')).toEqual({
      h: 'center',
      v: 'top',
      pad: 'normal',
    });
    expect(compterReglages(changerDensite(p, 'compact'))).toBe(3);
  });

  it('une cellule d’en-tête ne gouverne que l’en-tête', () => {
    const p = alignerCellule(preferencesAlignementParDefaut(), ID_ENTETE, 'nom_complet', {
      h: 'right',
      pad: 'confort',
    });
    expect(resoudreAlignement(p, ID_ENTETE, 'nom_complet', 'texte')).toMatchObject({
      h: 'right',
      pad: 'confort',
    });
    expect(resoudreAlignement(p, 'f1', 'nom_complet', 'texte').h).toBe('left');
  });

  it('normalise ce qui est lu : densité inconnue, entrées invalides', () => {
    const stockage = stockageMemoire({
      [CLE_ALIGNEMENT]: JSON.stringify({
        module1: {
          densiteGlobale: 'serré',
          colonnes: { a: { h: 'milieu' }, b: { h: 'right', v: 'x' } },
          cellules: { 'f::a': 'rien', 'f::b': { pad: 'confort' } },
        },
        module2: 'pas un objet',
      }),
    });
    expect(lireAlignement('module1', stockage)).toEqual({
      densiteGlobale: 'normal',
      colonnes: { b: { h: 'right' } },
      cellules: { 'f::b': { pad: 'confort' } },
    });
    expect(lireAlignement('module2', stockage)).toEqual(preferencesAlignementParDefaut());
  });

  it.each(['{', 'null', '[1]', '"texte"'])('texte stocké illisible %s → défauts', (brut) => {
    expect(lireAlignement('module1', stockageMemoire({ [CLE_ALIGNEMENT]: brut }))).toEqual(
      preferencesAlignementParDefaut(),
    );
  });

  it('enregistrer garde les autres modules ; réinitialiser rend les défauts', () => {
    const stockage = stockageMemoire();
    enregistrerAlignement(
      'module1',
      alignerColonne(preferencesAlignementParDefaut(), 'a', { h: 'right' }),
      stockage,
    );
    enregistrerAlignement(
      'module2',
      changerDensite(preferencesAlignementParDefaut(), 'compact'),
      stockage,
    );
    expect(lireAlignement('module1', stockage).colonnes).toEqual({ a: { h: 'right' } });
    expect(reinitialiserAlignement('module1', stockage)).toEqual(preferencesAlignementParDefaut());
    expect(lireAlignement('module1', stockage)).toEqual(preferencesAlignementParDefaut());
    expect(lireAlignement('module2', stockage).densiteGlobale).toBe('compact');
  });

  it('un stockage qui refuse l’écriture ne fait pas échouer le réglage', () => {
    const plein = {
      ...stockageMemoire(),
      setItem: () => {
        throw new Error('plein');
      },
    } as Storage;
    expect(
      enregistrerAlignement('module1', { densiteGlobale: 'confort' }, plein).densiteGlobale,
    ).toBe('confort');
  });
});
