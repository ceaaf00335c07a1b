import { expect, test } from '@playwright/test';
import { creerProprietaire, PIN_PROPRIETAIRE, retour } from './outils';

test.describe('verrouillage automatique', () => {
  test("après 15 minutes sans geste, l'écran PIN revient", async ({ page }) => {
    await page.clock.install();
    await creerProprietaire(page);
    await page.clock.fastForward('10:00');
    await page.getByTestId('nav-aide').click();
    await page.clock.fastForward('10:00');
    await expect(page.getByTestId('ecran-aide')).toBeVisible();
    await page.clock.fastForward('05:20');
    await expect(page.getByTestId('ecran-connexion')).toBeVisible();
    await expect(
      page.getByText("Verrouillage automatique après 15 minutes d'inactivité."),
    ).toBeVisible();
    expect(await page.evaluate(() => sessionStorage.getItem('tandik-session-uid'))).toBeNull();
  });

  test('au retour après 15 minutes en arrière-plan', async ({ page }) => {
    await page.clock.install();
    await creerProprietaire(page);
    // La visibilité de la page est simulée : le navigateur de test reste au premier plan.
    await page.evaluate(() => {
      let etat: DocumentVisibilityState = 'visible';
      Object.defineProperty(document, 'visibilityState', { get: () => etat });
      (
        window as unknown as { changerVisibilite: (v: DocumentVisibilityState) => void }
      ).changerVisibilite = (v) => {
        etat = v;
        document.dispatchEvent(new Event('visibilitychange'));
      };
    });
    const changer = (v: string) =>
      page.evaluate(
        (etat) =>
          (window as unknown as { changerVisibilite: (v: string) => void }).changerVisibilite(etat),
        v,
      );

    await changer('hidden');
    await page.clock.setSystemTime((await page.evaluate(() => Date.now())) + 5 * 60_000);
    await changer('visible');
    await expect(page.getByTestId('accueil')).toBeVisible();

    await changer('hidden');
    await page.clock.setSystemTime((await page.evaluate(() => Date.now())) + 15 * 60_000);
    await changer('visible');
    await expect(
      page.getByText('Verrouillage automatique après 15 minutes en arrière-plan.'),
    ).toBeVisible();
  });
});

test('le thème choisi est appliqué et mémorisé pour le compte', async ({ page }) => {
  await creerProprietaire(page);
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'clair');
  await page.getByTestId('bouton-theme').click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'sombre');
  const cles = await page.evaluate(() => ({
    appareil: localStorage.getItem('tandik-theme'),
    compte: localStorage.getItem(`tandik-theme-${sessionStorage.getItem('tandik-session-uid')}`),
  }));
  expect(cles).toEqual({ appareil: 'sombre', compte: 'sombre' });
  await page.reload();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'sombre');
});

test.describe('tablette', () => {
  test.use({ viewport: { width: 820, height: 1100 } });

  test("le bouton Retour de l'en-tête revient à l'écran précédent", async ({ page }) => {
    await creerProprietaire(page);
    await expect(page.getByTestId('btn-retour-header')).toHaveCount(0);
    await page.getByTestId('nav-module4').click();
    await expect(page.getByTestId('nav-module4')).toHaveText('Paie');
    await page.getByTestId('btn-retour-header').click();
    await expect(page.getByTestId('accueil')).toBeVisible();
    await page.getByTestId('bouton-menu-mobile').click();
    await expect(page.getByTestId('drawer-modules')).toBeVisible();
    await page.keyboard.press('Escape');
    await expect(page.getByTestId('drawer-modules')).toHaveCount(0);
    await retour(page);
    await expect(page.getByTestId('accueil')).toBeVisible();
  });
});

test.describe('téléphone', () => {
  test.use({ viewport: { width: 390, height: 844 } });

  test('un champ qui a le focus masque la barre du bas (clavier virtuel)', async ({ page }) => {
    await creerProprietaire(page);
    await expect(page.getByTestId('barre-navigation-bas')).toBeVisible();
    await page.evaluate(() => {
      const champ = document.createElement('input');
      champ.id = 'champ-essai';
      document.querySelector('main')?.prepend(champ);
    });
    await page.locator('#champ-essai').focus();
    await expect(page.locator('html')).toHaveClass(/tandik-kb-open/);
    await expect(page.getByTestId('barre-navigation-bas')).toBeHidden();
    await page.locator('#champ-essai').blur();
    await expect(page.locator('html')).not.toHaveClass(/tandik-kb-open/);
    await expect(page.getByTestId('barre-navigation-bas')).toBeVisible();
  });
});

test('pendant la vérification du PIN, le bouton est désactivé et l’état est annoncé', async ({
  page,
}) => {
  await creerProprietaire(page);
  await page.getByTestId('bouton-verrouiller').click();
  // La dérivation est retenue jusqu'au signal du test, pour observer l'écran pendant le calcul.
  await page.evaluate(() => {
    const subtil = crypto.subtle;
    const original = subtil.deriveBits.bind(subtil);
    let liberer: () => void = () => undefined;
    const signal = new Promise<void>((r) => (liberer = r));
    (window as unknown as { libererDerivation: () => void }).libererDerivation = liberer;
    subtil.deriveBits = async (...args: Parameters<SubtleCrypto['deriveBits']>) => {
      await signal;
      return original(...args);
    };
  });
  await page.getByTestId('login-pin').fill(PIN_PROPRIETAIRE);
  await page.getByTestId('bouton-deverrouiller').click();
  await expect(page.getByTestId('bouton-deverrouiller')).toHaveText('Vérification...');
  await expect(page.getByTestId('bouton-deverrouiller')).toBeDisabled();
  await expect(page.getByText('Vérification sécurisée…')).toBeVisible();
  await page.evaluate(() =>
    (window as unknown as { libererDerivation: () => void }).libererDerivation(),
  );
  await expect(page.getByTestId('accueil')).toBeVisible();
});
