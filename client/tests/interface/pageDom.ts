/** Gestes des tests qui rendent l'application dans un DOM simulé : attendre un état, saisir. */
import { render } from 'preact';

/** Attend l'état lu (20 ms entre deux regards, 5 s au plus) ; échoue en le nommant sinon. */
export async function attendre<T>(lire: () => T | null | undefined, quoi: string): Promise<T> {
  for (let essai = 0; essai < 250; essai++) {
    const valeur = lire();
    if (valeur) return valeur;
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error(`${quoi} n'est pas venu`);
}

export const element = (testId: string) =>
  attendre(() => document.querySelector<HTMLElement>(`[data-testid="${testId}"]`), testId);

export async function saisir(testId: string, valeur: string): Promise<void> {
  const champ = (await element(testId)) as HTMLInputElement;
  champ.value = valeur;
  champ.dispatchEvent(new Event('input', { bubbles: true }));
}

/** Propriétaire créé, session ouverte. */
export async function creerProprietaire(): Promise<void> {
  await saisir('champ-identifiant', 'proprio');
  await saisir('champ-pin', '482913');
  (await element('bouton-creer-proprietaire')).click();
}

/** Propriétaire créé, session ouverte, exemples chargés. */
export async function demarrerAvecExemples(): Promise<void> {
  await creerProprietaire();
  (await element('charger-exemples-accueil')).click();
}

export function viderPage(): void {
  render(null, document.body);
  sessionStorage.clear();
  localStorage.clear();
}
