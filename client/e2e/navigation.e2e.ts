import { expect, test } from '@playwright/test';
import { attendreModule, creerProprietaire, retour } from './outils';

test.describe('sur téléphone', () => {
  test.use({ viewport: { width: 390, height: 844 } });

  test('module2 puis module3, Retour deux fois, puis plus rien', async ({ page }) => {
    await creerProprietaire(page);
    await expect(page.getByTestId('barre-navigation-bas')).toBeVisible();
    await page.getByTestId('acces-module2').click();
    await attendreModule(page, 'module2');
    await page.getByTestId('barre-navigation-bas').getByTestId('bas-module3').click();
    await attendreModule(page, 'module3');
    // Le même module deux fois n'empile rien.
    await page.getByTestId('bas-module3').click();

    await retour(page);
    await attendreModule(page, 'module2');
    await retour(page);
    await expect(page.getByTestId('accueil')).toBeVisible();
    await retour(page);
    await expect(page.getByTestId('accueil')).toBeVisible();
  });

  test('Retour ferme un menu ouvert sans naviguer ; Accueil vide l’historique', async ({
    page,
  }) => {
    await creerProprietaire(page);
    await page.getByTestId('acces-module1').click();
    await page.getByTestId('bouton-menu-mobile').click();
    await expect(page.getByTestId('drawer-modules')).toBeVisible();
    await retour(page);
    await expect(page.getByTestId('drawer-modules')).toHaveCount(0);
    await attendreModule(page, 'module1');

    await page.getByTestId('btn-nav-plus').click();
    await page
      .getByTestId('drawer-plus')
      .getByRole('button', { name: 'Aide', exact: true })
      .click();
    await expect(page.getByTestId('ecran-aide')).toBeVisible();
    await expect(page.getByTestId('barre-contextuelle-ecran')).toContainText('Aide interactive');
    await expect(page.getByTestId('barre-navigation-bas')).toHaveCount(0);
    await page.getByTestId('btn-retour-contextuel').click();
    await attendreModule(page, 'module1');

    await page.getByTestId('btn-nav-plus').click();
    await page.getByTestId('drawer-plus').getByRole('button', { name: 'À propos' }).click();
    await page.getByTestId('btn-accueil-contextuel').click();
    await expect(page.getByTestId('accueil')).toBeVisible();
    await retour(page);
    await expect(page.getByTestId('accueil')).toBeVisible();
  });
});

test.describe('largeurs limites', () => {
  for (const [largeur, barreBas] of [
    [639, true],
    [640, false],
  ] as const) {
    test(`${largeur} px`, async ({ page }) => {
      await page.setViewportSize({ width: largeur, height: 800 });
      await creerProprietaire(page);
      await expect(page.getByTestId('barre-navigation-bas')).toHaveCount(barreBas ? 1 : 0);
      await expect(page.getByRole('navigation', { name: 'Navigation principale' })).toHaveCount(
        barreBas ? 0 : 1,
      );
    });
  }
});

test("l'aide ouvre la page d'un module puis son espace", async ({ page }) => {
  await creerProprietaire(page);
  await page.getByRole('button', { name: 'Guide interactif' }).click();
  await expect(
    page.getByRole('heading', { name: '1. Travail 100 % hors ligne et données locales' }),
  ).toBeVisible();
  await page.getByTestId('onglet-aide-module3').click();
  await expect(page.getByTestId('aide-module3')).toContainText(
    'Module : Congés, absences et permissions',
  );
  await page.getByRole('button', { name: 'Ouvrir Congés, absences et permissions' }).click();
  await attendreModule(page, 'module3');
});

test('sur bureau, la barre latérale se replie et se déplie', async ({ page }) => {
  await creerProprietaire(page);
  const barre = page.getByRole('navigation', { name: 'Navigation principale' });
  await expect(barre).toBeVisible();
  await expect(page.getByTestId('nav-module1')).toHaveText('Dossiers salariés et effectif');
  await page.getByRole('button', { name: 'Masquer menu' }).click();
  await expect(barre).toHaveCount(0);
  await page.getByRole('button', { name: 'Afficher menu' }).click();
  await expect(barre).toBeVisible();
});

test('le clavier suffit : lien d’évitement, puis menu au clavier', async ({ page }) => {
  await page.setViewportSize({ width: 820, height: 1000 });
  await creerProprietaire(page);
  await page.keyboard.press('Tab');
  await expect(page.getByRole('link', { name: 'Aller au contenu' })).toBeFocused();
  await page.getByTestId('bouton-menu-mobile').focus();
  await page.keyboard.press('Enter');
  await expect(page.getByTestId('drawer-modules').getByRole('button').first()).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(page.getByTestId('bouton-menu-mobile')).toBeFocused();
});
