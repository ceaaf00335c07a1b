/** Captures de l'espace module, sur bureau et sur téléphone, pour relecture visuelle. */
import { expect, test } from '@playwright/test';
import { creerProprietaire, joindreCapture } from '../e2e/outils';

for (const [nom, taille] of [
  ['bureau', { width: 1280, height: 800 }],
  ['telephone', { width: 390, height: 844 }],
] as const) {
  test(`captures de l'espace module (${nom})`, async ({ page }, testInfo) => {
    await page.setViewportSize(taille);
    await creerProprietaire(page);
    await page.getByTestId('charger-exemples-accueil').click();
    await page.getByRole('button', { name: /Paie/ }).first().click();
    await expect(page.getByTestId('liste-module4')).toBeVisible();
    await joindreCapture(page, testInfo, `${nom}-liste`);
    await page.getByTestId('ajouter-module4').click();
    await expect(page.getByTestId('formulaire-module4')).toBeVisible();
    await joindreCapture(page, testInfo, `${nom}-formulaire`);
    await page.getByTestId('calendrier-date_paie').click();
    await joindreCapture(page, testInfo, `${nom}-calendrier`);
    await page.keyboard.press('Escape');
    await page.getByTestId('bouton-enregistrer').click();
    await joindreCapture(page, testInfo, `${nom}-erreurs`);
    await page.getByRole('button', { name: 'Annuler' }).last().click();
    await expect(page.getByTestId('liste-module4')).toBeVisible();
    if (nom === 'bureau')
      await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
    else await page.getByText('BUL-DAD-301').first().click();
    await expect(page.getByTestId('fiche-module4')).toBeVisible();
    await joindreCapture(page, testInfo, `${nom}-fiche`);
  });
}
