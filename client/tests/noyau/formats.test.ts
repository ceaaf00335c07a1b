import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../../src/noyau/montants';
import {
  afficherNombre,
  analyserNombre,
  erreurNombre,
  formaterNombre,
  MESSAGE_NOMBRE_ENTIER,
} from '../../src/noyau/nombres';
import { listePays, paysParCode, reglagesDuPays } from '../../src/noyau/pays';

// Les espaces d'un montant lu sont insécables : « 356 000 » et « FCFA » restent sur la même ligne.
const insecable = (texte: string) => texte.replaceAll(' ', '\u00a0');

describe('formaterMontant', () => {
  it.each([
    [420000, undefined, '420 000 FCFA'],
    [-42000, undefined, '-42 000 FCFA'],
    [999, undefined, '999 FCFA'],
    [1000, undefined, '1 000 FCFA'],
    [1234567890, 'CDF', '1 234 567 890 CDF'],
    [0.5, undefined, '1 FCFA'],
    [2.5, undefined, '3 FCFA'],
    [-2.5, undefined, '-2 FCFA'],
    [-0.4, undefined, '0 FCFA'],
    ['', undefined, '0 FCFA'],
    [undefined, undefined, '0 FCFA'],
    ['pas un nombre', undefined, '0 FCFA'],
    ['25000', undefined, '25 000 FCFA'],
  ])('%j en %s donne %j, sans espace sécable', (valeur, devise, attendu) => {
    const texte = formaterMontant(valeur, devise);
    expect(texte).toBe(insecable(attendu));
    expect(texte).not.toContain(' ');
  });
});

describe('formaterNombre', () => {
  it.each([
    [15.5, '15,5'],
    [-0.25, '-0,25'],
    [1234567.123456, '1 234 567,1235'],
    [3000, '3 000'],
    [7, '7'],
    ['', ''],
    [undefined, ''],
    [null, ''],
    ['BUL-DAD-301', 'BUL-DAD-301'],
    ['15.5', '15.5'],
  ])('%j se lit %j', (valeur, attendu) => {
    expect(formaterNombre(valeur)).toBe(insecable(attendu));
  });
});

describe('afficherNombre', () => {
  // Le séparateur de milliers décimal dépend de la plateforme : on le ramène à l'espace.
  const lisible = (texte: string) => texte.replace(/\u202f/g, ' ');

  it.each([
    ['', 'montant', false, ''],
    [undefined, 'entier', false, ''],
    [25000, 'montant', true, '25000'],
    ['25 000', 'montant', true, '25 000'],
    [25000, 'montant', false, '25 000'],
    [-1234567, 'entier', false, '-1 234 567'],
    [1234.99, 'entier', false, '1 234'],
    ['12 345,7', 'montant', false, '12 345'],
    ['abc', 'montant', false, 'abc'],
    [16.5, 'decimal', false, '16,5'],
    [1234567.123456, 'decimal', false, '1 234 567,1235'],
    ['16,5', 'decimal', false, '16,5'],
    [16.5, 'decimal', true, '16.5'],
  ] as const)('%j (%s, focus %s) s’affiche %j', (valeur, type, focus, attendu) => {
    expect(lisible(afficherNombre(valeur, type, focus))).toBe(attendu);
  });

  it('n’écrit jamais d’espace insécable dans un décimal', () => {
    expect(afficherNombre(1234567.5, 'decimal', false)).not.toMatch(/\u00a0/);
  });
});

describe('analyserNombre', () => {
  // Un texte qui n'est pas un nombre du champ est gardé tel quel : jamais un autre montant.
  it.each([
    ['25 000', false, 25000],
    ['25\u00a0000', false, 25000],
    ['25\u202f000', false, 25000],
    ['-42', false, -42],
    ['16,5', true, 16.5],
    ['-0,25', true, -0.25],
    ['150000.50', true, 150000.5],
    ['16,', true, 16],
    ['-', false, ''],
    ['', false, ''],
    ['  ', true, ''],
    ['12,5', false, '12,5'],
    ['150000,50', false, '150000,50'],
    ['150 000,50', false, '150 000,50'],
    ['150000.50', false, '150000.50'],
    ['1,5,5', true, '1,5,5'],
    ['abc12', false, 'abc12'],
    ['15O000', false, '15O000'],
    ['1-2', false, '1-2'],
    ['1 2', false, '1 2'],
    ['1e6', true, '1e6'],
    ['0x1F', false, '0x1F'],
  ] as const)('%j (décimal %s) garde %j', (texte, decimal, attendu) => {
    expect(analyserNombre(texte, decimal)).toBe(attendu);
  });
});

describe('erreurNombre', () => {
  it.each([
    [150000, 'montant', null],
    ['', 'montant', null],
    ['25000', 'entier', null],
    ['150000,50', 'montant', MESSAGE_NOMBRE_ENTIER],
    ['150000.50', 'entier', MESSAGE_NOMBRE_ENTIER],
    ['abc', 'montant', 'Nombre attendu (exemple : 150 000).'],
    ['1,5,5', 'decimal', 'Nombre attendu (exemple : 16,5).'],
    ['16,5', 'decimal', null],
  ] as const)('%j (%s) → %j', (valeur, type, attendu) => {
    expect(erreurNombre(valeur, type)).toBe(attendu);
  });
});

describe('pays', () => {
  it('garde les treize pays dans l’ordre fixé', () => {
    expect(listePays.map((p) => p.code)).toEqual([
      'CM',
      'CF',
      'CG',
      'GA',
      'TD',
      'BJ',
      'BF',
      'CI',
      'ML',
      'NE',
      'SN',
      'TG',
      'CD',
    ]);
    expect(paysParCode('CD')).toEqual({
      code: 'CD',
      nom: 'République démocratique du Congo',
      indicatif: '+243',
      devise: 'CDF',
      deviseAffichee: 'CDF',
    });
    expect(paysParCode('SN')).toMatchObject({ indicatif: '+221', devise: 'XOF' });
  });

  it.each(['XX', '', undefined, null, 'cg'])(
    'retombe sur la République du Congo pour %j',
    (code) => {
      expect(paysParCode(code)).toEqual({
        code: 'CG',
        nom: 'République du Congo',
        indicatif: '+242',
        devise: 'XAF',
        deviseAffichee: 'FCFA',
      });
    },
  );

  it('déduit les réglages de l’organisation du pays choisi', () => {
    expect(reglagesDuPays(paysParCode('CI'))).toEqual({
      paysCode: 'CI',
      devise: 'FCFA',
      mentionsDroite: "Côte d'Ivoire\nDevise : FCFA (XOF)",
    });
  });
});
