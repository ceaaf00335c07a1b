/** Captures de l'écran des paramètres et de la boîte de sauvegarde à trois largeurs, pour relecture. */
import { expect, test } from '@playwright/test';
import { creerProprietaire, joindreCapture } from '../e2e/outils';
import { imageDessinee } from '../e2e/parametres-outils';

for (const largeur of [1200, 800, 360]) {
  test(`captures des paramètres (${largeur} px)`, async ({ page }, testInfo) => {
    await page.setViewportSize({ width: largeur, height: 800 });
    await creerProprietaire(page);
    if (largeur < 640) {
      await page.getByTestId('bouton-menu-mobile').click();
      await page.getByTestId('drawer-parametres').click();
    } else {
      await page.getByTestId('bouton-parametres').click();
    }
    await expect(page.getByTestId('ecran-parametres')).toBeVisible();
    await page.getByTestId('import-logo').setInputFiles({
      name: 'logo.png',
      mimeType: 'image/png',
      buffer: await imageDessinee(page, 400, 200, 'image/png'),
    });
    await expect(page.getByRole('img', { name: 'Aperçu logo' })).toBeVisible();
    await joindreCapture(page, testInfo, `${largeur}-parametres`);
    await page.getByTestId('btn-exporter-sauvegarde').click();
    await page.getByTestId('input-phrase-sauvegarde').fill('court');
    await page.getByTestId('confirmer-sauvegarde').click();
    await expect(page.getByTestId('modal-sauvegarde').getByRole('alert')).toBeVisible();
    await joindreCapture(page, testInfo, `${largeur}-sauvegarde`);
  });
}
