import { expect, test } from '@playwright/test';
import { attendreModule, creerProprietaire, joindreCapture, retour } from './outils';

test('un formulaire modifié retient la navigation jusqu’à la réponse de l’utilisateur', async ({
  page,
}, testInfo) => {
  await creerProprietaire(page);
  await page.getByTestId('nav-module1').click();
  await page.getByTestId('ajouter-module1').click();
  const formulaire = page.getByTestId('formulaire-module1');
  const nom = formulaire.getByLabel(/Nom du salarié/);
  await nom.fill('Mireille Okemba');

  const modale = page.getByTestId('modal-protection-nav');
  await page.getByTestId('nav-module2').click();
  await expect(modale).toBeVisible();
  await expect(modale).toHaveAccessibleName('Quitter le formulaire en cours');
  await joindreCapture(page, testInfo, 'garde-saisie');
  await page.getByRole('button', { name: 'Continuer la saisie' }).click();
  await expect(modale).toHaveCount(0);
  await attendreModule(page, 'module1');
  await expect(nom).toHaveValue('Mireille Okemba');

  // Retour abandonne la navigation retenue, sans quitter le formulaire.
  await page.getByTestId('nav-apropos').click();
  await expect(modale).toBeVisible();
  await retour(page);
  await expect(modale).toHaveCount(0);
  await expect(nom).toHaveValue('Mireille Okemba');

  await page.getByTestId('nav-module2').click();
  await page.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
  await attendreModule(page, 'module2');
  await page.getByTestId('nav-module1').click();
  await expect(modale).toHaveCount(0);
  await attendreModule(page, 'module1');
});
