import { expect, test } from '@playwright/test';
import { importerCsv } from './documents-outils';
import { messageInfo, ouvrirAvecExemples } from './espace-outils';

for (const largeur of [1200, 800, 360]) {
  test(`captures ${largeur}`, async ({ page }) => {
    test.setTimeout(120_000);
    await page.setViewportSize({ width: largeur, height: 800 });
    await ouvrirAvecExemples(page, 'module2');
    await importerCsv(
      page,
      'module2',
      'c.csv',
      'numero_contrat;matricule_rh;nom_complet;type_contrat;categorie_pro;date_debut;date_fin;periode_essai;montant_attendu;montant_verse;statut\r\nCTR-FIN-1;SOR-001;Paul Sortant de la Grande Maison Forestière;CDI;Agent maîtrise;01/02/2020;31/12/2099;0;300000;0;Résilié',
    );
    await expect(messageInfo(page)).toContainText('1 ligne(s)');
    await page.getByTestId('recherche-module2').fill('CTR-FIN-1');
    if (largeur >= 640) await page.getByRole('button', { name: 'Ouvrir', exact: true }).click();
    else {
      await page.getByRole('button', { name: /Actions pour/ }).click();
      await page.getByTestId('action-ouvrir-module2').click();
    }
    await page.screenshot({ path: `/tmp/i29a/captures/fiche-contrat-${largeur}.png` });
    await page.getByTestId('document-certificat-travail-a4').click();
    await page.getByTestId('saisie-date-sortie').fill('1501');
    await page.screenshot({ path: `/tmp/i29a/captures/dialogue-${largeur}.png` });
    await page.getByTestId('saisie-date-sortie').fill('15012019');
    await page.getByTestId('valider-date-sortie').click();
    await expect(page.getByTestId('dialogue-date-sortie')).toContainText('précéder');
    await page.screenshot({ path: `/tmp/i29a/captures/dialogue-erreur-${largeur}.png` });
    await page.getByTestId('saisie-date-sortie').fill('30112026');
    await page.getByTestId('valider-date-sortie').click();
    await expect(page.getByTestId('apercu-feuille-a4')).toBeVisible();
    await page.getByTestId('doc-zoom-page').click();
    await page.screenshot({ path: `/tmp/i29a/captures/certificat-${largeur}.png` });
  });
}
