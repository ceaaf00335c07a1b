import { pbkdf2Sync, randomBytes, randomInt } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  deriverEmpreinte,
  genererSelHex,
  hexVersOctets,
  octetsVersHex,
} from '../../src/acces/empreinte';
import { servirDepuisLeDisque, simulerPageHorsContexteSecurise } from './horsContexteSecurise';

afterEach(() => {
  vi.restoreAllMocks();
});

describe('empreintes des codes PIN', () => {
  it('convertit octets et hexadécimal dans les deux sens', () => {
    const octets = new Uint8Array([0, 1, 15, 16, 127, 128, 254, 255]);
    expect(octetsVersHex(octets)).toBe('00010f107f80feff');
    expect(Array.from(hexVersOctets('00010f107f80feff'))).toEqual(Array.from(octets));
  });

  it('tire des sels de 16 octets, en minuscules, tous différents', () => {
    const sels = new Set(Array.from({ length: 20 }, () => genererSelHex()));
    expect(sels.size).toBe(20);
    for (const sel of sels) expect(sel).toMatch(/^[0-9a-f]{32}$/);
    expect(genererSelHex(4)).toMatch(/^[0-9a-f]{8}$/);
  });

  it('égale le PBKDF2-HMAC-SHA-256 de Node à 600 000 tours', async () => {
    const sel = genererSelHex();
    const empreinte = await deriverEmpreinte('482913', sel);
    expect(empreinte).toMatch(/^[0-9a-f]{64}$/);
    const attendu = pbkdf2Sync('482913', Buffer.from(sel, 'hex'), 600_000, 32, 'sha256');
    expect(empreinte).toBe(attendu.toString('hex'));
  });

  it('donne deux empreintes différentes pour un même PIN avec deux sels', async () => {
    const [a, b] = await Promise.all([
      deriverEmpreinte('111111', genererSelHex()),
      deriverEmpreinte('111111', genererSelHex()),
    ]);
    expect(a).not.toBe(b);
  });

  it('respecte un nombre de tours donné et les octets UTF-8 du secret', async () => {
    const sel = '000102030405060708090a0b0c0d0e0f';
    const attendu = pbkdf2Sync('été', Buffer.from(sel, 'hex'), 1000, 32, 'sha256').toString('hex');
    expect(await deriverEmpreinte('été', sel, 1000)).toBe(attendu);
  });
});

/** PBKDF2-HMAC-SHA-256 de Node, la référence. */
const reference = (secret: string, selHex: string, tours: number) =>
  pbkdf2Sync(secret, Buffer.from(selHex, 'hex'), tours, 32, 'sha256').toString('hex');

const hexAscii = (texte: string) => Buffer.from(texte, 'ascii').toString('hex');

describe('empreintes sans crypto.subtle (page servie en HTTP sur le réseau local)', () => {
  beforeEach(simulerPageHorsContexteSecurise);

  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it.each([
    // Vecteurs publiés de PBKDF2-HMAC-SHA-256 (32 premiers octets).
    ['passwd', 'salt', 1, '55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc'],
    [
      'Password',
      'NaCl',
      80_000,
      '4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56',
    ],
  ])('retrouve le vecteur publié de %s / %s à %i tours', async (secret, sel, tours, attendu) => {
    expect(globalThis.crypto.subtle).toBeUndefined();
    expect(await deriverEmpreinte(secret, hexAscii(sel), tours)).toBe(attendu);
  });

  it('égale Node à 600 000 tours, avec la progression jusqu’à 1', async () => {
    const sel = genererSelHex();
    const fractions: number[] = [];
    const empreinte = await deriverEmpreinte('482913', sel, undefined, (f) => fractions.push(f));
    expect(empreinte).toBe(reference('482913', sel, 600_000));
    expect(fractions.length).toBeGreaterThan(2);
    expect(fractions.at(-1)).toBe(1);
    for (let i = 1; i < fractions.length; i += 1) {
      expect(fractions[i]).toBeGreaterThan(fractions[i - 1]);
    }
  });

  it('égale Node pour des secrets et des sels tirés au hasard, calculés ensemble', async () => {
    const alphabet = ['a', 'Z', '7', ' ', 'é', 'ß', '€', '中', '😀'];
    // Secret d'exactement n octets UTF-8, fait de caractères de une à quatre octets.
    const secretDe = (n: number) => {
      let secret = '';
      for (;;) {
        const c = alphabet[randomInt(alphabet.length)];
        if (Buffer.byteLength(secret + c) > n) break;
        secret += c;
      }
      return secret.padEnd(secret.length + n - Buffer.byteLength(secret), 'a');
    };
    // Longueurs autour des bornes du bloc de 64 octets : clé hachée au-delà, sel sur deux blocs.
    const longueursSecret = [0, 1, 31, 32, 55, 56, 63, 64, 65, 66, 150];
    const longueursSel = [0, 16, 51, 52, 55, 56, 60, 64, 100];
    const cas = Array.from({ length: 2 * longueursSecret.length }, (_, n) => ({
      secret: secretDe(longueursSecret[n % longueursSecret.length]),
      sel: randomBytes(longueursSel[n % longueursSel.length]).toString('hex'),
      tours: 1 + randomInt(60_000),
    }));
    const empreintes = await Promise.all(
      cas.map(({ secret, sel, tours }) => deriverEmpreinte(secret, sel, tours)),
    );
    expect(empreintes).toEqual(cas.map(({ secret, sel, tours }) => reference(secret, sel, tours)));
  });

  it('accepte un secret plus grand que la mémoire initiale du module', async () => {
    const secret = 'é'.repeat(100_000);
    const sel = genererSelHex();
    expect(await deriverEmpreinte(secret, sel, 3)).toBe(reference(secret, sel, 3));
  });

  it('rend la main à la page entre deux tranches', async () => {
    let tics = 0;
    let ticsAuDebut = -1;
    const minuterie = setInterval(() => (tics += 1), 0);
    await deriverEmpreinte('482913', genererSelHex(), 200_000, () => {
      if (ticsAuDebut < 0) ticsAuDebut = tics;
    });
    clearInterval(minuterie);
    expect(tics).toBeGreaterThan(ticsAuDebut);
  });

  it('refuse un nombre de tours nul ou fractionnaire', async () => {
    for (const tours of [0, -1, 1.5]) {
      await expect(deriverEmpreinte('482913', genererSelHex(), tours)).rejects.toThrow(RangeError);
    }
  });

  it('signale en français un module introuvable, puis réessaie au calcul suivant', async () => {
    vi.resetModules();
    const { deriverEmpreinte: deriver } = await import('../../src/acces/empreinte');
    vi.stubGlobal(
      'fetch',
      vi
        .fn()
        .mockResolvedValueOnce(new Response('', { status: 404 }))
        .mockImplementation(servirDepuisLeDisque),
    );
    await expect(deriver('482913', hexAscii('salt'), 1)).rejects.toThrow(
      "Calcul sécurisé indisponible : le module de calcul n'a pas pu être chargé (réponse 404).",
    );
    expect(await deriver('482913', hexAscii('salt'), 1)).toBe(
      reference('482913', hexAscii('salt'), 1),
    );
  });
});
