import { afterEach, describe, expect, it, vi } from 'vitest';
import { instantIso, nouvelIdentifiant } from '../../src/noyau/identifiants';

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

afterEach(() => {
  vi.unstubAllGlobals();
});

describe('nouvelIdentifiant', () => {
  it('donne un UUID v4 en minuscules, y compris hors contexte sécurisé', () => {
    expect(nouvelIdentifiant()).toMatch(UUID_V4);
    // Page servie en HTTP sur le réseau local : randomUUID n'existe pas.
    const reel = globalThis.crypto;
    vi.stubGlobal('crypto', { getRandomValues: (t: Uint8Array) => reel.getRandomValues(t) });
    const vus = new Set(Array.from({ length: 200 }, () => nouvelIdentifiant()));
    expect(vus.size).toBe(200);
    for (const id of vus) expect(id).toMatch(UUID_V4);
  });
});

describe('instantIso', () => {
  it('écrit l’instant en UTC avec millisecondes et Z final', () => {
    expect(instantIso(Date.UTC(2026, 10, 28, 10, 15, 30, 123))).toBe('2026-11-28T10:15:30.123Z');
    expect(instantIso(0)).toBe('1970-01-01T00:00:00.000Z');
  });
});
