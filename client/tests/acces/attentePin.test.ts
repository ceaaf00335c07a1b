import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  attenteRestanteMs,
  CLE_ATTENTE_PIN,
  effacerEchecsPin,
  noterEchecPin,
  texteAttente,
} from '../../src/acces/attentePin';
import type { Compte } from '../../src/noyau/compte';
import { deriverEmpreinte } from '../../src/acces/empreinte';
import { demarrerAcces, deverrouillerSession, lireEtatAcces } from '../../src/acces/session';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import { baseVierge, dansStore } from '../noyau/baseDeTest';
import { stockageMemoire } from './stockageMemoire';

const T0 = Date.parse('2026-12-13T10:00:00.000Z');

describe('attente après des PIN faux', () => {
  it('attend 30 s au cinquième échec, double ensuite, plafonne à 15 minutes', () => {
    const stockage = stockageMemoire();
    const attentes = Array.from({ length: 12 }, () => noterEchecPin(stockage, 'Awa', T0));
    expect(attentes).toEqual([
      0, 0, 0, 0, 30_000, 60_000, 120_000, 240_000, 480_000, 900_000, 900_000, 900_000,
    ]);
    expect(attenteRestanteMs(stockage, ' awa ', T0 + 100_000)).toBe(800_000);
    expect(attenteRestanteMs(stockage, 'autre', T0)).toBe(0);
  });

  it('survit à un rechargement, se remet à zéro sur le bon PIN', () => {
    const stockage = stockageMemoire();
    for (let n = 0; n < 5; n++) noterEchecPin(stockage, 'awa', T0);
    const recharge = stockageMemoire({ [CLE_ATTENTE_PIN]: stockage.getItem(CLE_ATTENTE_PIN)! });
    expect(attenteRestanteMs(recharge, 'awa', T0 + 10_000)).toBe(20_000);
    effacerEchecsPin(recharge, 'AWA');
    expect(attenteRestanteMs(recharge, 'awa', T0)).toBe(0);
    expect(noterEchecPin(recharge, 'awa', T0)).toBe(0);
  });

  it.each([
    ['valeur illisible', '{pas du json'],
    ['tableau', '[1,2]'],
    ['date absurde', '{"awa":{"echecs":9,"jusqua_ms":"bientôt"}}'],
  ])('ignore une %s stockée', (_cas, brut) => {
    expect(attenteRestanteMs(stockageMemoire({ [CLE_ATTENTE_PIN]: brut }), 'awa', T0)).toBe(0);
  });

  it.each([
    [30_000, '0:30'],
    [29_001, '0:30'],
    [900_000, '15:00'],
    [61_000, '1:01'],
  ])('%i ms se lit %s', (ms, texte) => expect(texteAttente(ms)).toBe(texte));
});

describe('déverrouillage sous attente', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('refuse même le bon PIN pendant l’attente, puis l’accepte et remet à zéro', async () => {
    const base = await baseVierge();
    vi.stubGlobal('sessionStorage', stockageMemoire());
    const local = stockageMemoire();
    vi.stubGlobal('window', { localStorage: local });
    const sel_hex = '00112233445566778899aabbccddeeff';
    const compte: Compte = {
      id: 'c1',
      identifiant: 'awa',
      nom_affiche: 'awa',
      nom_complet: 'Awa',
      role: 'proprietaire',
      sel_hex,
      pin_hash_hex: await deriverEmpreinte('482913', sel_hex),
      actif: true,
      cree_le: new Date(T0).toISOString(),
    };
    await dansStore(base, 'comptes', (m) => m.put(compte));
    await demarrerAcces(sourceLocale());
    const horloge = vi.spyOn(Date, 'now').mockReturnValue(T0);
    const refus = [];
    for (let n = 0; n < 5; n++)
      refus.push(await deverrouillerSession(sourceLocale(), 'awa', '000000'));
    expect(refus.slice(0, 4)).toEqual(Array(4).fill('Code PIN incorrect. Veuillez réessayer.'));
    expect(refus[4]).toBe(
      'Trop de codes PIN incorrects pour ce compte. Nouvel essai possible dans 0:30.',
    );
    horloge.mockReturnValue(T0 + 12_000);
    expect(await deverrouillerSession(sourceLocale(), 'AWA', '482913')).toContain('dans 0:18.');
    expect(lireEtatAcces().verrouille).toBe(true);
    horloge.mockReturnValue(T0 + 30_000);
    expect(await deverrouillerSession(sourceLocale(), 'awa', '482913')).toMatchObject({ id: 'c1' });
    expect(attenteRestanteMs(local, 'awa', T0 + 30_000)).toBe(0);
    expect(await deverrouillerSession(sourceLocale(), 'awa', '000000')).toBe(
      'Code PIN incorrect. Veuillez réessayer.',
    );
    // Huit dérivations PBKDF2 à 600 000 tours : lentes sur une machine chargée.
  }, 60_000);
});
