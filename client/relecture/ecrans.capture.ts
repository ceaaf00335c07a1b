import { expect, test } from '@playwright/test';
import { creerProprietaire, joindreCapture } from '../e2e/outils';

// Tour des écrans livrés, en téléphone et en bureau, dans les deux thèmes.
const formats = [
  { nom: 'telephone', largeur: 390, hauteur: 844 },
  { nom: 'bureau', largeur: 1280, hauteur: 800 },
] as const;

for (const format of formats) {
  for (const theme of ['clair', 'sombre'] as const) {
    test(`captures ${format.nom} ${theme}`, async ({ page }, testInfo) => {
      await page.setViewportSize({ width: format.largeur, height: format.hauteur });
      await page.addInitScript((t) => localStorage.setItem('tandik-theme', t), theme);
      const telephone = format.nom === 'telephone';
      const prefixe = `${format.nom}-${theme}`;

      await page.goto('./');
      await expect(page.locator('html')).toHaveAttribute('data-theme', theme);
      await joindreCapture(page, testInfo, `${prefixe}-initialisation`);
      await creerProprietaire(page);
      await page.getByTestId('charger-exemples-accueil').click();
      await expect(page.getByTestId('kpi-total-fiches')).toContainText('15');
      await joindreCapture(page, testInfo, `${prefixe}-accueil`);

      if (telephone) {
        await page.getByTestId('bouton-menu-mobile').click();
        await joindreCapture(page, testInfo, `${prefixe}-menu-modules`);
        await page.getByTestId('drawer-modules').getByText('Journal SHA-256').click();
      } else {
        await page.getByTestId('nav-journal').click();
      }
      await page.getByTestId('btn-verifier-journal').click();
      await expect(page.getByTestId('resultat-journal')).toBeVisible();
      await joindreCapture(page, testInfo, `${prefixe}-journal`);

      if (telephone) {
        await page.getByTestId('btn-accueil-contextuel').click();
        await page.getByTestId('btn-nav-plus').click();
        await joindreCapture(page, testInfo, `${prefixe}-menu-plus`);
        await page
          .getByTestId('drawer-plus')
          .getByRole('button', { name: 'Aide', exact: true })
          .click();
      } else {
        await page.getByTestId('nav-aide').click();
      }
      await joindreCapture(page, testInfo, `${prefixe}-aide`);
      await page.getByTestId('onglet-aide-module1').click();
      await joindreCapture(page, testInfo, `${prefixe}-aide-module`);
      await page.getByRole('button', { name: 'Ouvrir Dossiers salariés et effectif' }).click();
      await joindreCapture(page, testInfo, `${prefixe}-module`);

      if (telephone) {
        await page.getByTestId('btn-nav-plus').click();
        await page.getByTestId('drawer-plus').getByRole('button', { name: 'À propos' }).click();
      } else {
        await page.getByTestId('nav-apropos').click();
      }
      await joindreCapture(page, testInfo, `${prefixe}-apropos`);

      await page.getByTestId('bouton-verrouiller').click();
      await page.getByTestId('login-pin').fill('12');
      await joindreCapture(page, testInfo, `${prefixe}-connexion`);
    });
  }
}
