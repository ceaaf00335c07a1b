/** Clé déjà attribuée refusée, et suppression d'un salarié dont d'autres fiches portent le matricule. */
import { expect, test, type Page, type TestInfo } from '@playwright/test';
import { joindreCapture } from './outils';
import {
  messageInfo,
  module,
  ouvrirAvecExemples,
  ouvrirModule,
  remplirFormulaire,
} from './espace-outils';

const LARGEURS = [1200, 800, 360];

async function capturerAuxLargeurs(page: Page, testInfo: TestInfo, nom: string) {
  const taille = page.viewportSize() ?? { width: 1280, height: 800 };
  for (const largeur of LARGEURS) {
    await page.setViewportSize({ width: largeur, height: 800 });
    await joindreCapture(page, testInfo, `${nom}-${largeur}`);
  }
  await page.setViewportSize(taille);
}

test('second salarié au matricule existant refusé ; suppression avec les fiches liées comptées', async ({
  page,
}, testInfo) => {
  test.setTimeout(120_000);
  await ouvrirAvecExemples(page, 'module1');

  await page.getByTestId('ajouter-module1').click();
  await remplirFormulaire(page, module('module1'), 'Double');
  await page.getByTestId('champ-matricule_rh').fill('  dad-2026-003 ');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(messageInfo(page)).toContainText(
    'Le matricule DAD-2026-003 est déjà attribué à Sophie Exemple.',
  );
  // Rien n'est écrit et la saisie reste là pour être corrigée.
  await expect(page.getByTestId('champ-matricule_rh')).toHaveValue('  dad-2026-003 ');
  await capturerAuxLargeurs(page, testInfo, 'refus-matricule');
  await page.getByTestId('champ-matricule_rh').fill('DAD-2026-004');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
  await expect(page.getByTestId('decompte-module1')).toHaveText('4 éléments');

  const supprimerAline = async () => {
    await page.getByRole('checkbox', { name: 'Sélectionner DAD-2026-001' }).check();
    await page.getByRole('button', { name: 'Supprimer (1)' }).click();
  };
  await supprimerAline();
  const liees = page.getByTestId('fiches-liees');
  await expect(liees).toHaveText(
    'Aline Exemple : 1 contrat, 1 congé, 1 bulletin, 1 acte de suivi restent liés à ce matricule.',
  );
  await capturerAuxLargeurs(page, testInfo, 'suppression-liees');
  await page.getByTestId('modal-suppression').getByRole('button', { name: 'Annuler' }).click();
  await expect(page.getByTestId('modal-suppression')).toHaveCount(0);
  await expect(page.getByRole('checkbox', { name: 'Sélectionner DAD-2026-001' })).toBeVisible();

  // Un salarié sans fiche liée se supprime sans avertissement.
  await page.getByRole('checkbox', { name: 'Sélectionner DAD-2026-001' }).uncheck();
  await page.getByRole('checkbox', { name: 'Sélectionner DAD-2026-004' }).check();
  await page.getByRole('button', { name: 'Supprimer (1)' }).click();
  await expect(page.getByTestId('confirmer-suppression')).toBeEnabled();
  await expect(page.getByTestId('fiches-liees')).toHaveCount(0);
  await page.getByTestId('confirmer-suppression').click();
  await expect(messageInfo(page)).toContainText('1 élément(s) supprimé(s) définitivement.');

  await supprimerAline();
  await expect(liees).toBeVisible();
  await page.getByTestId('confirmer-suppression').click();
  await expect(messageInfo(page)).toContainText('1 élément(s) supprimé(s) définitivement.');

  await ouvrirModule(page, 'module2');
  const liste = page.getByTestId('liste-module2');
  const ligneAline = liste.getByRole('row').filter({ hasText: 'CTR-DAD-101' });
  await expect(ligneAline).toContainText('salarié supprimé');
  await expect(ligneAline).not.toContainText('DAD-2026-001');
  await expect(liste.getByRole('row').filter({ hasText: 'CTR-DAD-102' })).toContainText(
    'DAD-2026-002',
  );
  await ligneAline.getByRole('button', { name: 'Ouvrir', exact: true }).click();
  await expect(page.getByTestId('fiche-module2').locator('dd[data-cle="matricule_rh"]')).toHaveText(
    'salarié supprimé',
  );
  await capturerAuxLargeurs(page, testInfo, 'fiche-salarie-supprime');
});
