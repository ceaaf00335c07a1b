/** Captures des documents (outils, alignement, fiche, aperçu A4) à trois largeurs, pour relecture. */
import { expect, test } from '@playwright/test';
import { joindreCapture } from '../e2e/outils';
import { ouvrirAvecExemples } from '../e2e/espace-outils';

for (const largeur of [1200, 800, 360]) {
  test(`captures des documents (${largeur} px)`, async ({ page }, testInfo) => {
    await page.setViewportSize({ width: largeur, height: 800 });
    await ouvrirAvecExemples(page, 'module4');
    if (largeur < 640) await page.getByTestId('btn-outils-mobile').click();
    await joindreCapture(page, testInfo, `${largeur}-outils`);
    await page.getByTestId('alignement-cellules-module4').click();
    await expect(page.getByTestId('barre-alignement-cellules')).toBeVisible();
    await joindreCapture(page, testInfo, `${largeur}-alignement`);
    if (largeur < 640) await page.getByTestId('btn-outils-mobile').click();
    await page.getByTestId('alignement-cellules-module4').click();
    if (largeur < 640) await page.getByTestId('btn-outils-mobile').click();
    await page.getByTestId('apercu-module4').click();
    await expect(page.getByTestId('apercu-feuille-a4')).toBeVisible();
    await joindreCapture(page, testInfo, `${largeur}-apercu`);
    await page.getByTestId('fermer-apercu').click();
    if (largeur < 640) await page.getByText('BUL-DAD-301').first().click();
    else await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
    await expect(page.getByTestId('fiche-module4')).toBeVisible();
    await joindreCapture(page, testInfo, `${largeur}-fiche`);
  });
}
