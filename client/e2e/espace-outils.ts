/** Gestes communs des tests de l'espace module. */
import { expect, type Page } from '@playwright/test';
import { catalogueModules } from '../src/noyau/catalogueModules';
import type { DefinitionModule } from '../src/noyau/definitions';
import { creerProprietaire } from './outils';

export const module = (id: string): DefinitionModule =>
  catalogueModules.find((m) => m.id === id) as DefinitionModule;

/** Propriétaire créé, exemples chargés, puis le module ouvert depuis la barre latérale. */
export async function ouvrirAvecExemples(page: Page, moduleId: string): Promise<void> {
  await creerProprietaire(page);
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('charger-exemples-accueil')).toHaveCount(0);
  await ouvrirModule(page, moduleId);
}

export async function ouvrirModule(page: Page, moduleId: string): Promise<void> {
  // La barre latérale existe dès 640 px ; en dessous, le menu principal.
  if ((page.viewportSize()?.width ?? 1280) >= 640)
    await page.getByTestId(`nav-${moduleId}`).click();
  else {
    await page.getByTestId('bouton-menu-mobile').click();
    await page
      .getByTestId('drawer-modules')
      .getByRole('button', { name: module(moduleId).nom })
      .click();
  }
  await expect(page.getByTestId(`recherche-${moduleId}`)).toBeVisible();
}

export const messageInfo = (page: Page) => page.getByTestId('message-info-module');

/** Remplit tout le formulaire ouvert ; les textes portent la marque pour être retrouvés. */
export async function remplirFormulaire(
  page: Page,
  definition: DefinitionModule,
  marque: string,
): Promise<void> {
  for (const champ of definition.champs) {
    const entree = page.getByTestId(`champ-${champ.cle}`);
    switch (champ.type) {
      case 'texte':
      case 'reference':
        await entree.fill(`${marque} ${champ.cle}`);
        break;
      case 'textarea':
        await entree.fill(`Note ${marque}`);
        break;
      case 'entier':
      case 'montant':
        await entree.fill('12 000');
        break;
      case 'decimal':
        await entree.fill('14,5');
        break;
      case 'date':
        await entree.fill('');
        await entree.pressSequentially('05032024');
        break;
      default:
        break;
    }
  }
}
