/** Ce que chaque rôle voit et peut faire dans l'espace module. */
import { expect, test } from '@playwright/test';
import { deverrouiller, insererComptes, verrouillerEtRecharger } from './outils';
import { messageInfo, ouvrirAvecExemples, ouvrirModule } from './espace-outils';

test('un opérateur crée et modifie mais ne supprime pas ; un lecteur ne fait que lire', async ({
  page,
}) => {
  await ouvrirAvecExemples(page, 'module1');
  await insererComptes(
    page,
    {
      identifiant: 'oper',
      nom_complet: 'Oscar',
      role: 'operateur',
      pin: '222222',
    },
    {
      identifiant: 'lect',
      nom_complet: 'Léa',
      role: 'lecteur',
      pin: '333333',
    },
  );

  // Les comptes ajoutés directement dans la base sont lus au démarrage suivant.
  await verrouillerEtRecharger(page);
  await deverrouiller(page, 'oper', '222222');
  await ouvrirModule(page, 'module1');
  await expect(page.getByTestId('ajouter-module1')).toBeVisible();
  await expect(page.getByTestId('modifier-ligne-module1').first()).toBeVisible();
  await expect(page.getByTestId('decompte-module1')).toHaveText('3 éléments (exemples)');
  await page.getByRole('checkbox', { name: 'Tout sélectionner' }).check();
  await expect(page.getByText('3 élément(s) sélectionné(s)')).toBeVisible();
  await expect(page.getByTestId('supprimer-selection-module1')).toHaveCount(0);
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
  await expect(page.getByTestId('modifier-fiche-module1')).toBeVisible();
  await expect(page.getByTestId('supprimer-fiche-module1')).toHaveCount(0);

  await page.getByTestId('bouton-verrouiller').click();
  await deverrouiller(page, 'lect', '333333');
  await ouvrirModule(page, 'module1');
  await expect(page.getByTestId('decompte-module1')).toHaveText(
    '3 éléments (exemples) · Lecture seule',
  );
  await expect(page.getByTestId('ajouter-module1')).toHaveCount(0);
  await expect(page.getByTestId('modifier-ligne-module1')).toHaveCount(0);
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
  await expect(page.getByTestId('fiche-module1')).toBeVisible();
  await expect(page.getByTestId('modifier-fiche-module1')).toHaveCount(0);
  await expect(page.getByTestId('supprimer-fiche-module1')).toHaveCount(0);
  await expect(messageInfo(page)).toBeHidden();
});
