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

async function attendre<T>(lire: () => T | null | undefined, quoi: string): Promise<T> {
  for (let essai = 0; essai < 250; essai++) {
    const valeur = lire();
    if (valeur) return valeur;
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error(`${quoi} n'est pas venu`);
}

const element = (testId: string) =>
  attendre(() => document.querySelector<HTMLElement>(`[data-testid="${testId}"]`), testId);

async function saisir(testId: string, valeur: string): Promise<void> {
  const champ = (await element(testId)) as HTMLInputElement;
  champ.value = valeur;
  champ.dispatchEvent(new Event('input', { bubbles: true }));
}

afterEach(() => {
  render(null, document.body);
  sessionStorage.clear();
  localStorage.clear();
});

it('crée le Propriétaire, ouvre la session et charge les exemples dans la source donnée', async () => {
  expect(globalThis.indexedDB).toBeUndefined();
  const donnees = sourceMemoire();
  render(<Application donnees={donnees} />, document.body);

  await saisir('champ-identifiant', 'proprio');
  await saisir('champ-pin', '482913');
  (await element('bouton-creer-proprietaire')).click();
  (await element('charger-exemples-accueil')).click();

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

  await saisir('champ-identifiant', 'proprio');
  await saisir('champ-pin', '482913');
  (await element('bouton-creer-proprietaire')).click();
  (await element('nav-equipe')).click();
  (await element('btn-exporter-paquet-sync')).click();

  const message = await element('message-equipe');
  await attendre(() => message.textContent?.includes('impossible'), 'message d’échec');
  expect(message.textContent).toBe('Préparation du paquet impossible : lecture refusée');
}, 20_000);
