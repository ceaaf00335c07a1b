/** Liste du module : recherche, tri, sélection, suppression groupée, tableau du téléphone, Retour. */
import { expect, test } from '@playwright/test';
import { retour } from './outils';
import { messageInfo, ouvrirAvecExemples, ouvrirModule } from './espace-outils';

const lignes = (page: import('@playwright/test').Page, id: string) =>
  page.getByTestId(`liste-${id}`).locator('tbody tr.ligne-fiche');

test('recherche sans accents ni casse, filtre et chiffres clés', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module1');
  await expect(page.getByTestId('decompte-module1')).toHaveText('3 éléments (exemples)');
  const recherche = page.getByTestId('recherche-module1');
  await recherche.fill('entrepot');
  await expect(lignes(page, 'module1')).toHaveCount(1);
  await expect(lignes(page, 'module1')).toContainText('Sophie Exemple');
  await recherche.fill('EQUIPE');
  await expect(lignes(page, 'module1')).toHaveCount(1);
  await expect(lignes(page, 'module1')).toContainText("Chef d'équipe Commercial");
  // Exemples seuls affichés : les chiffres les comptent.
  await expect(page.getByTestId('chiffre-cle').nth(3)).toContainText('1');
  await recherche.fill('introuvable');
  await expect(
    page.getByText('Aucun résultat ne correspond à votre recherche ou à vos filtres.'),
  ).toBeVisible();
  await page.getByRole('button', { name: 'Effacer les filtres' }).click();
  await expect(lignes(page, 'module1')).toHaveCount(3);
  await page.getByTestId('filtre-module1').selectOption('Actif');
  await expect(lignes(page, 'module1')).toHaveCount(2);
  await expect(page.getByTestId('chiffre-cle').first()).toContainText('50 000 FCFA');
});

test('tri par date année d’abord, plus ancien puis plus récent d’abord', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module2');
  const entete = page.getByRole('button', { name: "Prise d'effet" });
  const tri = page.getByTestId('tri-module2');
  await entete.click();
  await expect(tri).toHaveText("Tri : Prise d'effet, plus ancien d'abord");
  await expect(
    page.getByRole('columnheader', { name: "Prise d'effet, plus ancien d'abord" }),
  ).toBeVisible();
  await expect(lignes(page, 'module2').first()).toContainText('CTR-DAD-101');
  await expect(lignes(page, 'module2').last()).toContainText('CTR-DAD-103');
  await entete.click();
  await expect(tri).toHaveText("Tri : Prise d'effet, plus récent d'abord");
  await expect(lignes(page, 'module2').first()).toContainText('CTR-DAD-103');
  // La mémoire du module garde le tri au retour.
  await ouvrirModule(page, 'module1');
  await ouvrirModule(page, 'module2');
  await expect(tri).toHaveText("Tri : Prise d'effet, plus récent d'abord");
});

test('suppression de trois fiches sélectionnées, dont une masquée par la recherche', async ({
  page,
}) => {
  await ouvrirAvecExemples(page, 'module3');
  await page.getByRole('checkbox', { name: 'Sélectionner CNG-DAD-201' }).check();
  await page.getByTestId('recherche-module3').fill('maladie');
  await expect(lignes(page, 'module3')).toHaveCount(1);
  await page.getByRole('checkbox', { name: 'Sélectionner CNG-DAD-203' }).check();
  await page.getByTestId('recherche-module3').fill('');
  await page.getByRole('checkbox', { name: 'Sélectionner CNG-DAD-202' }).check();
  await expect(page.getByRole('checkbox', { name: 'Tout sélectionner' })).toBeChecked();
  await page.getByTestId('recherche-module3').fill('maladie');
  await page.getByTestId('supprimer-selection-module3').click();
  // Trois fiches : la confirmation les nomme, même celles que la recherche cache.
  await expect(page.getByTestId('modal-suppression')).toContainText(
    '« CNG-DAD-201 (Aline Exemple) », « CNG-DAD-203 (Sophie Exemple) » et « CNG-DAD-202 (Marc Exemple) »',
  );
  // Retour ferme la confirmation et reste sur la liste.
  await retour(page);
  await expect(page.getByTestId('modal-suppression')).toHaveCount(0);
  await page.getByTestId('supprimer-selection-module3').click();
  await page.getByTestId('confirmer-suppression').click();
  await expect(messageInfo(page)).toContainText('3 élément(s) supprimé(s) définitivement.');
  await page.getByTestId('recherche-module3').fill('');
  await expect(
    page.getByText('Aucun élément enregistré dans Congés, absences et permissions.'),
  ).toBeVisible();
});

test('Retour : la fiche revient à la liste, la liste quitte le module', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module5');
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
  await expect(page.getByTestId('fiche-module5')).toBeVisible();
  await retour(page);
  await expect(page.getByTestId('liste-module5')).toBeVisible();
  await retour(page);
  await expect(page.getByTestId('accueil')).toBeVisible();
});

test.describe('sur téléphone', () => {
  test.use({ viewport: { width: 390, height: 844 } });

  test('tableau du téléphone avec sa ligne de totaux et le menu d’une ligne', async ({ page }) => {
    await ouvrirAvecExemples(page, 'module4');
    const table = page.getByTestId('liste-module4');
    await expect(table).toHaveAttribute('data-table-mobile', 'true');
    await expect(table.locator('thead th')).toHaveText(['', 'Réf.', 'Date ▼', 'Total', '⋮']);
    const totaux = page.getByTestId('ligne-totaux-module4');
    await expect(totaux).toContainText('Total (3)');
    await expect(totaux).toContainText('974 000 FCFA');
    await page.getByRole('button', { name: 'Actions pour Aline Exemple' }).click();
    const feuille = page.getByTestId('menu-actions-ligne-module4');
    await expect(feuille).toBeVisible();
    await feuille.getByTestId('action-ouvrir-module4').click();
    await expect(page.getByTestId('barre-contextuelle-module')).toContainText(
      'Fiche · Bulletin de paie',
    );
    await page.getByTestId('btn-fermer-vue-module').click();
    await expect(page.getByTestId('barre-navigation-bas')).toBeVisible();
    await ouvrirModule(page, 'module1');
    await expect(page.getByTestId('liste-module1').locator('thead th')).toHaveText([
      '',
      'Matricule RH',
      'Nom du salarié',
      'Statut',
      '⋮',
    ]);
    await expect(page.getByTestId('ligne-totaux-module1')).toHaveCount(0);
  });
});
