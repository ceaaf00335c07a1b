// @vitest-environment happy-dom
/**
 * L'application entière sur la source en mémoire, sans IndexedDB dans l'environnement : un écran
 * qui irait à la base locale échouerait ici.
 */
import { render } from 'preact';
import { afterEach, expect, it } from 'vitest';
import { Application } from '../../src/interface/Application';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import { sourceMemoire } from '../donnees/sourceMemoire';
import { attendre, creerProprietaire, demarrerAvecExemples, element, viderPage } from './pageDom';

afterEach(viderPage);

it('crée le Propriétaire, ouvre la session et charge les exemples dans la source donnée', async () => {
  expect(globalThis.indexedDB).toBeUndefined();
  const donnees = sourceMemoire();
  render(<Application donnees={donnees} />, document.body);

  await demarrerAvecExemples();

  const total = String(catalogueModules.reduce((n, m) => n + m.exemples.length, 0));
  await attendre(
    () => document.querySelector('[data-testid="kpi-total-fiches"]')?.textContent?.includes(total),
    `total de ${total} fiches`,
  );
  expect((await donnees.lireComptes()).map((c) => c.identifiant)).toEqual(['proprio']);
  expect((await donnees.lireJournal(5)).map((e) => e.action)).toEqual([
    'GENERATION_EXEMPLES',
    'INITIALISATION',
  ]);
}, 20_000);

it('dit l’échec de la préparation d’un paquet de synchronisation au lieu de rester en attente', async () => {
  const donnees = sourceMemoire();
  donnees.lireTombstones = () => Promise.reject(new Error('lecture refusée'));
  render(<Application donnees={donnees} />, document.body);

  await creerProprietaire();
  (await element('nav-equipe')).click();
  (await element('btn-exporter-paquet-sync')).click();

  const message = await element('message-equipe');
  await attendre(() => message.textContent?.includes('impossible'), 'message d’échec');
  expect(message.textContent).toBe('Préparation du paquet impossible : lecture refusée');
}, 20_000);
