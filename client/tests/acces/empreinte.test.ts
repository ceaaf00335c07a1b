import { pbkdf2Sync } from 'node:crypto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  deriverEmpreinte,
  genererSelHex,
  hexVersOctets,
  octetsVersHex,
} from '../../src/acces/empreinte';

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

  it('donne la même empreinte sans crypto.subtle (page servie hors contexte sécurisé)', async () => {
    const sel = genererSelHex();
    const attendu = pbkdf2Sync('482913', Buffer.from(sel, 'hex'), 2000, 32, 'sha256').toString(
      'hex',
    );
    vi.spyOn(globalThis.crypto, 'subtle', 'get').mockReturnValue(
      undefined as unknown as SubtleCrypto,
    );
    expect(globalThis.crypto.subtle).toBeUndefined();
    expect(await deriverEmpreinte('482913', sel, 2000)).toBe(attendu);
  });
});
