/** Solde de congés : sur la fiche du salarié, dans l'état de tous, et l'avertissement du formulaire. */
import { expect, test, type Page } from '@playwright/test';
import { dateDuJour } from '../src/noyau/dates';
import { moisTravailles } from '../src/noyau/soldesConges';
import { ouvrirAvecExemples, ouvrirModule } from './espace-outils';
import { joindreCapture, retour } from './outils';
import { messageParametres, ouvrirParametres } from './parametres-outils';

const LARGEURS = [1200, 800, 360];

/** Ce que doit afficher le solde d'un exemple, au taux par défaut, à la date du jour. */
const soldeAttendu = (embauche: string, pris: number) =>
  `${(moisTravailles(embauche, dateDuJour()) ?? 0) * 2 - pris} jours`;

async function ouvrirLigne(page: Page, moduleId: string, recherche: string) {
  await page.getByTestId(`recherche-${moduleId}`).fill(recherche);
  const lignes = page.getByTestId(`liste-${moduleId}`).locator('tbody tr.ligne-fiche');
  await expect(lignes).toHaveCount(1);
  // Sur téléphone, toucher une cellule (hors case à cocher) ouvre la fiche.
  if ((page.viewportSize()?.width ?? 1280) < 640) await lignes.locator('td').nth(1).click();
  else await page.getByRole('button', { name: 'Ouvrir', exact: true }).click();
}

for (const largeur of LARGEURS) {
  test(`solde sur la fiche, état de tous et avertissement du formulaire (${largeur} px)`, async ({
    page,
  }, testInfo) => {
    await page.setViewportSize({ width: largeur, height: 900 });
    await ouvrirAvecExemples(page, 'module1');

    // Aline : embauchée le 02/03/2023, 15 jours de congé annuel approuvés.
    await ouvrirLigne(page, 'module1', 'Aline');
    const bloc = page.getByTestId('solde-conges-fiche');
    await expect(bloc.getByTestId('solde-conges-valeur')).toHaveText(
      soldeAttendu('02/03/2023', 15),
    );
    await expect(bloc).toContainText("× 2,0 j, taux réglé par l'entreprise");
    await joindreCapture(page, testInfo, `fiche-solde-${largeur}`);

    await retour(page);
    await expect(page.getByTestId('recherche-module1')).toBeVisible();
    if (largeur < 640) await page.getByTestId('btn-outils-mobile').click();
    await page.getByTestId('soldes-conges-module1').click();
    const etat = page.getByTestId('modale-soldes-conges');
    await expect(etat.getByTestId('table-soldes-conges').locator('tbody tr')).toHaveCount(3);
    await expect(etat.locator('thead')).toContainText('Acquis (2,0 j/mois)');
    await joindreCapture(page, testInfo, `etat-soldes-${largeur}`);
    await etat.getByTestId('soldes-conges-csv').click();
    await expect(etat.getByTestId('message-soldes-conges')).toContainText(
      '3 ligne(s) CSV exportée(s).',
    );
    await etat.getByRole('button', { name: 'Fermer' }).click();
    await expect(etat).toHaveCount(0);

    // Sophie : embauchée le 01/09/2026, aucun congé annuel pris ; sa demande dépasse le solde.
    await ouvrirModule(page, 'module3');
    await page.getByTestId('ajouter-module3').click();
    await page.getByTestId('champ-matricule_rh').fill('DAD-2026-003');
    await page.getByTestId('champ-type_absence').selectOption('Congé annuel payé');
    await page.getByTestId('champ-statut').selectOption('En attente');
    const avertissement = page.getByTestId('avertissement-solde-conges');
    await page.getByTestId('champ-quantite').fill('1');
    await expect(avertissement).toHaveCount(0);
    await page.getByTestId('champ-quantite').fill('200');
    await expect(avertissement).toContainText('de Sophie Exemple passerait à');
    await expect(avertissement).toContainText("L'enregistrement reste possible.");
    await joindreCapture(page, testInfo, `formulaire-avertissement-${largeur}`);
    // Un avertissement, pas un refus : le bouton reste actif.
    await expect(page.getByTestId('bouton-enregistrer')).toBeEnabled();
  });
}

test('le taux réglé par le propriétaire se retrouve dans les soldes', async ({
  page,
}, testInfo) => {
  await ouvrirAvecExemples(page, 'module1');
  await ouvrirParametres(page);
  const taux = page.getByTestId('param-taux-conges');
  await taux.fill('deux');
  await page.getByTestId('btn-sauver-taux-conges').click();
  await expect(messageParametres(page)).toContainText('Taux attendu');
  await taux.fill('2,5');
  await page.getByTestId('btn-sauver-taux-conges').click();
  await expect(messageParametres(page)).toContainText('Taux des congés enregistré : 2,5 j');
  await page.getByTestId('bloc-conges-parametres').scrollIntoViewIfNeeded();
  await joindreCapture(page, testInfo, 'parametres-taux');

  await page.reload();
  await expect(page.getByTestId('accueil')).toBeVisible();
  await ouvrirModule(page, 'module1');
  await ouvrirLigne(page, 'module1', 'Sophie');
  await expect(page.getByTestId('solde-conges-fiche')).toContainText('× 2,5 j');
  const mois = moisTravailles('01/09/2026', dateDuJour()) ?? 0;
  await expect(page.getByTestId('solde-conges-valeur')).toHaveText(
    `${String(mois * 2.5).replace('.', ',')} jours`,
  );
});
