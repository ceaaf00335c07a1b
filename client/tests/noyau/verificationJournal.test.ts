import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ecrireJournal, type EntreeJournal } from '../../src/noyau/journal';
import { CLE_POINT_CONTROLE, verifierJournal } from '../../src/noyau/verificationJournal';
import { lireValeur } from '../../src/noyau/valeursCle';
import { baseVierge, dansStore } from './baseDeTest';

let base: IDBDatabase;
beforeEach(async () => {
  base = await baseVierge();
});
afterEach(() => {
  vi.restoreAllMocks();
});

const routine = () => verifierJournal({ complete: false });

async function ecrire(nombre: number): Promise<EntreeJournal[]> {
  const entrees: EntreeJournal[] = [];
  for (let n = 0; n < nombre; n++)
    entrees.push(await ecrireJournal('awa', 'TEST', 'cible', `n=${n}`));
  return entrees;
}

const falsifier = (entree: EntreeJournal) =>
  dansStore(base, 'journal', (s) => s.put({ ...entree, details: `${entree.details};x` }));

describe('contrôle courant depuis le point de contrôle', () => {
  it('sans point de contrôle, vérifie toute la chaîne puis pose le point', async () => {
    const entrees = await ecrire(4);
    await falsifier(entrees[1]);
    expect(await routine()).toEqual({ intact: false, total: 4, anomalieIndex: 1 });
    expect(await lireValeur('meta', CLE_POINT_CONTROLE)).toBeUndefined();
    await dansStore(base, 'journal', (s) => s.put(entrees[1]));
    expect(await routine()).toEqual({ intact: true, total: 4 });
    expect(await lireValeur('meta', CLE_POINT_CONTROLE)).toMatchObject({
      position: 3,
      id: entrees[3].id,
      hash: entrees[3].hash_courant,
    });
  });

  it('ne relit pas les entrées déjà vérifiées : seule la vérification complète voit une ancienne falsifiée', async () => {
    const anciennes = await ecrire(5);
    expect(await verifierJournal()).toEqual({ intact: true, total: 5 });
    await ecrire(3);
    await falsifier(anciennes[2]);
    expect(await routine()).toEqual({ intact: true, total: 8 });
    expect(await verifierJournal()).toEqual({ intact: false, total: 8, anomalieIndex: 2 });
  });

  it.each([
    ['modifiée', (e: EntreeJournal) => falsifier(e), 6],
    ['supprimée', (e: EntreeJournal) => dansStore(base, 'journal', (s) => s.delete(e.id)), 6],
  ])('signale une entrée récente %s à son index', async (_cas, falsification, index) => {
    await ecrire(5);
    expect(await routine()).toEqual({ intact: true, total: 5 });
    const recentes = await ecrire(3);
    await falsification(recentes[1]);
    expect(await routine()).toMatchObject({ intact: false, anomalieIndex: index });
    expect(await verifierJournal()).toMatchObject({ intact: false, anomalieIndex: index });
  });

  it('signale la fin retirée après le point de contrôle', async () => {
    await ecrire(3);
    await routine();
    const recentes = await ecrire(2);
    await dansStore(base, 'journal', (s) => s.delete(recentes[1].id));
    expect(await routine()).toEqual({
      intact: false,
      total: 4,
      anomalieIndex: 4,
      entreesAttendues: 5,
    });
  });

  it.each([
    ['modifiée', (e: EntreeJournal) => falsifier(e)],
    ['supprimée', (e: EntreeJournal) => dansStore(base, 'journal', (s) => s.delete(e.id))],
  ])(
    'repart de l’origine quand l’entrée du point de contrôle est %s',
    async (_cas, falsification) => {
      const entrees = await ecrire(4);
      await routine();
      await ecrire(1);
      await falsification(entrees[3]);
      expect(await routine()).toMatchObject({ intact: false, anomalieIndex: 3 });
    },
  );

  it('ne déplace pas le point de contrôle après une anomalie', async () => {
    const entrees = await ecrire(3);
    await routine();
    const recentes = await ecrire(2);
    await falsifier(recentes[0]);
    await routine();
    expect(await lireValeur('meta', CLE_POINT_CONTROLE)).toMatchObject({ id: entrees[2].id });
  });
});

describe('progression', () => {
  it('annonce des comptes croissants jusqu’au total', async () => {
    // Une tranche par entrée : l'horloge avance de 20 ms à chaque lecture.
    let temps = 0;
    vi.spyOn(performance, 'now').mockImplementation(() => (temps += 20));
    await ecrire(6);
    const annonces: [number, number][] = [];
    const resultat = await verifierJournal({
      surProgression: (n, total) => annonces.push([n, total]),
    });
    expect(resultat).toEqual({ intact: true, total: 6 });
    expect(annonces[0]).toEqual([0, 6]);
    expect(annonces.at(-1)).toEqual([6, 6]);
    expect(annonces.length).toBeGreaterThan(3);
    for (let i = 1; i < annonces.length; i++)
      expect(annonces[i][0]).toBeGreaterThanOrEqual(annonces[i - 1][0]);
  });
});
