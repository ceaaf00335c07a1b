import { describe, expect, it } from 'vitest';
import {
  dateDuJour,
  isoVersAffichage,
  masquerDate,
  segmentCurseur,
  verifierDate,
  verifierDateSaisie,
} from '../../src/noyau/dates';

const FORMAT = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
const MOIS = 'Le mois doit être compris entre 01 et 12.';
const ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const JOUR = 'Le jour doit être compris entre 01 et 31.';
const OBLIGATOIRE = 'La date est obligatoire (format JJ/MM/AAAA).';

describe('dateDuJour', () => {
  it.each([
    [new Date(2026, 0, 5), '05/01/2026'],
    [new Date(2026, 11, 31, 23, 59), '31/12/2026'],
  ])('écrit la date locale %s en JJ/MM/AAAA', (date, attendu) => {
    expect(dateDuJour(date)).toBe(attendu);
  });
});

describe('verifierDate', () => {
  it.each([
    ['02/03/2023', '2023-03-02'],
    ['  02/03/2023 ', '2023-03-02'],
    ['29/02/2024', '2024-02-29'],
    ['29/02/2000', '2000-02-29'],
    ['31/12/2100', '2100-12-31'],
    ['01/01/1900', '1900-01-01'],
  ])('accepte %j', (texte, iso) => {
    expect(verifierDate(texte)).toEqual({ valide: true, iso });
  });

  it.each([
    ['1/1/2026', FORMAT],
    ['2026-01-01', FORMAT],
    ['', FORMAT],
    ['01/01/20266', FORMAT],
    ['20/13/2026', MOIS],
    ['20/00/2026', MOIS],
    ['01/01/1899', ANNEE],
    ['01/01/2101', ANNEE],
    ['45/13/1800', MOIS],
    ['31/02/2026', "La date 31/02/2026 n'existe pas dans le calendrier."],
    ['29/02/2025', "La date 29/02/2025 n'existe pas dans le calendrier."],
    ['29/02/1900', "La date 29/02/1900 n'existe pas dans le calendrier."],
    ['00/05/2026', "La date 00/05/2026 n'existe pas dans le calendrier."],
    [' 31/04/2026 ', "La date 31/04/2026 n'existe pas dans le calendrier."],
  ])('refuse %j', (texte, erreur) => {
    expect(verifierDate(texte)).toEqual({ valide: false, erreur });
  });
});

describe('isoVersAffichage', () => {
  it.each([
    ['2026-11-20', '20/11/2026'],
    [' 2026-11-20T10:15:30.123Z', '20/11/2026'],
    ['20/11/2026', '20/11/2026'],
    ['2026-1-20', '2026-1-20'],
    ['texte', 'texte'],
  ])('%j donne %j', (texte, attendu) => {
    expect(isoVersAffichage(texte)).toBe(attendu);
  });
});

describe('masquerDate', () => {
  it.each([
    ['', ''],
    ['2', '2'],
    ['20', '20'],
    ['201', '20/1'],
    ['2011', '20/11'],
    ['20112', '20/11/2'],
    ['20112026', '20/11/2026'],
    ['201120269', '20/11/2026'],
    ['20/11/2026', '20/11/2026'],
    ['2a0-1.1 2026', '20/11/2026'],
    ['2026-11-20', '20/11/2026'],
  ])('%j s’affiche %j', (texte, attendu) => {
    expect(masquerDate(texte)).toBe(attendu);
  });

  it('compose la date frappée chiffre après chiffre', () => {
    let champ = '';
    for (const chiffre of '20112026') champ = masquerDate(champ + chiffre);
    expect(champ).toBe('20/11/2026');
  });
});

describe('verifierDateSaisie', () => {
  it.each([
    ['', true, { valide: false, erreur: OBLIGATOIRE }],
    ['  ', true, { valide: false, erreur: OBLIGATOIRE }],
    ['', false, { valide: true }],
    ['3', true, { valide: true }],
    ['32', true, { valide: false, erreur: JOUR }],
    ['00', true, { valide: false, erreur: JOUR }],
    ['31', true, { valide: true }],
    ['31/1', true, { valide: true }],
    ['31/13', true, { valide: false, erreur: MOIS }],
    ['31/00/2', true, { valide: false, erreur: MOIS }],
    ['31/02/202', true, { valide: true }],
    [
      '31/02/2026',
      true,
      { valide: false, erreur: "La date 31/02/2026 n'existe pas dans le calendrier." },
    ],
    ['01/01/1899', false, { valide: false, erreur: ANNEE }],
    ['20/11/2026', true, { valide: true }],
  ])('%j (obligatoire : %s)', (texte, obligatoire, attendu) => {
    expect(verifierDateSaisie(texte, obligatoire)).toEqual(attendu);
  });

  it('signale le jour dès le second chiffre frappé', () => {
    expect(verifierDateSaisie(masquerDate('3'), true)).toEqual({ valide: true });
    expect(verifierDateSaisie(masquerDate('32'), true)).toEqual({ valide: false, erreur: JOUR });
  });
});

describe('segmentCurseur', () => {
  it.each([
    [0, [0, 2]],
    [2, [0, 2]],
    [3, [3, 5]],
    [5, [3, 5]],
    [6, [6, 10]],
    [10, [6, 10]],
  ])('position %i sélectionne %j', (position, segment) => {
    expect(segmentCurseur(position)).toEqual(segment);
  });
});
