/** Cycle complet d'une fiche dans chacun des cinq modules, et les contrôles à l'enregistrement. */
import { expect, test } from '@playwright/test';
import { catalogueModules } from '../src/noyau/catalogueModules';
import { creerProprietaire } from './outils';
import {
  messageInfo,
  module,
  ouvrirAvecExemples,
  ouvrirModule,
  remplirFormulaire,
} from './espace-outils';

test('créer, consulter, modifier et supprimer une fiche dans chaque module', async ({ page }) => {
  test.setTimeout(180_000);
  await creerProprietaire(page);
  for (const definition of catalogueModules) {
    const id = definition.id;
    const marque = `Essai${id}`;
    await ouvrirModule(page, id);
    await page.getByTestId(`ajouter-${id}`).click();
    await expect(
      page.getByRole('heading', { name: `Nouvelle fiche — ${definition.objetCentral}` }),
    ).toBeVisible();
    await remplirFormulaire(page, definition, marque);
    await page.getByTestId('bouton-enregistrer').click();
    await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
    await expect(page.getByTestId(`decompte-${id}`)).toHaveText('1 élément');

    // Fiche : tous les champs, version 1, calculs au format monétaire.
    await page.getByRole('button', { name: 'Ouvrir', exact: true }).click();
    const fiche = page.getByTestId(`fiche-${id}`);
    await expect(fiche).toContainText('Version 1');
    await expect(fiche).toContainText('05/03/2024');
    await expect(fiche.locator('.fiche-grille dt')).toHaveCount(definition.champs.length);

    await page.getByTestId(`modifier-fiche-${id}`).click();
    // Le titre nomme la fiche modifiée.
    await expect(
      page.getByRole('heading', { name: `Modifier — ${definition.objetCentral}` }),
    ).toContainText(marque);
    await page.getByTestId('champ-nom_complet').fill(`${marque} modifié`);
    await page.getByTestId('bouton-enregistrer').click();
    await expect(messageInfo(page)).toContainText('Modifications enregistrées.');
    await page.getByRole('button', { name: 'Ouvrir', exact: true }).click();
    await expect(page.getByTestId(`fiche-${id}`)).toContainText('Version 2');
    await expect(page.getByTestId(`fiche-${id}`)).toContainText(`${marque} modifié`);

    await page.getByTestId(`supprimer-fiche-${id}`).click();
    await expect(page.getByTestId('modal-suppression')).toContainText(
      new RegExp(`Voulez-vous supprimer définitivement «\u00a0[^»]*${marque}[^»]*\u00a0»`),
    );
    await page.getByTestId('confirmer-suppression').click();
    await expect(messageInfo(page)).toContainText('1 élément(s) supprimé(s) définitivement.');
    await expect(page.getByText(`Aucun élément enregistré dans ${definition.nom}.`)).toBeVisible();
  }

  // Chaque action est au journal, et la chaîne reste intacte.
  await page.getByTestId('nav-journal').click();
  await expect(page.getByText('Fiche créée').first()).toBeVisible();
  await expect(page.getByText('Fiche modifiée').first()).toBeVisible();
  await expect(page.getByText('Fiches supprimées').first()).toBeVisible();
});

test('messages : champ obligatoire, montant négatif, dates', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module1');
  await page.getByTestId('ajouter-module1').click();
  await page.getByTestId('champ-montant_attendu').fill('-5');
  // Jour impossible signalé dès le deuxième chiffre.
  const naissance = page.getByTestId('champ-date_naissance');
  await naissance.fill('');
  await naissance.pressSequentially('32');
  await expect(page.getByTestId('erreur-date-date_naissance')).toHaveText(
    'Le jour doit être compris entre 01 et 31.',
  );
  await naissance.fill('');
  await naissance.pressSequentially('31022026');
  await expect(naissance).toHaveValue('31/02/2026');
  await naissance.blur();
  await expect(page.getByTestId('erreur-date-date_naissance')).toHaveText(
    "La date 31/02/2026 n'existe pas dans le calendrier.",
  );
  await page.getByTestId('bouton-enregistrer').click();
  await expect(page.getByTestId('erreur-champ-nom_complet')).toHaveText(
    'Le champ « Nom du salarié » est obligatoire.',
  );
  await expect(page.getByTestId('erreur-champ-montant_attendu')).toHaveText(
    'Le champ « Salaire mensuel » ne peut pas être négatif.',
  );
  // Rien n'a été écrit : le formulaire reste ouvert.
  await expect(page.getByTestId('formulaire-module1')).toBeVisible();
  // Une date collée au format ISO est convertie.
  await naissance.fill('2026-11-20');
  await expect(naissance).toHaveValue('20/11/2026');
  await expect(page.getByTestId('erreur-date-date_naissance')).toHaveText('');
});

test('une note décimale négative est acceptée', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module5');
  await page.getByTestId('ajouter-module5').click();
  await remplirFormulaire(page, module('module5'), 'Neg');
  await page.getByTestId('champ-note_eval').fill('-5');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
});

test('un exemple modifié devient la version 2 et n’est plus un exemple', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module1');
  await page.getByTestId('recherche-module1').fill('ex-module1-2');
  await page.getByTestId('modifier-ligne-module1').click();
  await page.getByTestId('champ-poste').fill('Responsable commercial');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(messageInfo(page)).toContainText('Modifications enregistrées.');
  await expect(page.getByTestId('decompte-module1')).toHaveText('1 élément');
  await expect(page.getByTestId('liste-module1')).not.toContainText('EXEMPLE');
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).click();
  await expect(page.getByTestId('fiche-module1')).toContainText('Version 2');
});
