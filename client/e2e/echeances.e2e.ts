import { expect, test } from '@playwright/test';
import { attendreModule, creerProprietaire, joindreCapture } from './outils';

// Lundi 4 janvier 2027 : le congé d'exemple approuvé se termine cette semaine (reprise le 4) ;
// le CDD d'exemple finit le 28/02/2027, dans 55 jours, hors des 30 jours par défaut.
const AUJOURD_HUI = new Date(2027, 0, 4, 9, 0);

test('la carte Échéances compte, groupe, ouvre chaque fiche et suit le réglage et les modifications', async ({
  page,
}, testInfo) => {
  await page.clock.setFixedTime(AUJOURD_HUI);
  await creerProprietaire(page);
  await page.getByTestId('charger-exemples-accueil').click();
  const nombre = page.getByTestId('nombre-echeances');
  await expect(nombre).toHaveText('1');

  await page.getByTestId('carte-echeances').click();
  const liste = page.getByTestId('liste-echeances');
  const retours = liste.getByTestId('groupe-echeances-retours-conge');
  await expect(retours).toContainText('Retours de congé attendus cette semaine');
  await expect(retours).toContainText('Reprise : 04/01/2027');
  await expect(liste.getByTestId(/^groupe-echeances-/)).toHaveCount(1);
  await joindreCapture(page, testInfo, 'echeances-liste');
  await retours.getByRole('button').click();
  await attendreModule(page, 'module3');
  await expect(page.getByTestId('fiche-module3')).toContainText('04/01/2027');

  // 60 jours : le CDD qui finit le 28/02/2027 s'ajoute.
  await page.getByTestId('bouton-parametres').click();
  await page.getByTestId('param-jours-echeance').selectOption('60');
  await expect(page.getByTestId('message-parametres')).toContainText(
    'les contrats sont signalés 60 jours avant leur fin',
  );
  await page.getByTestId('nav-accueil').click();
  await expect(nombre).toHaveText('2');
  await page.getByTestId('carte-echeances').click();
  const contrats = page.getByTestId('groupe-echeances-contrats-fin-proche');
  await expect(contrats).toContainText('CTR-DAD-103');
  await expect(contrats).toContainText('Fin du contrat : 28/02/2027');

  // Le contrat résilié n'a plus d'échéance : la carte le retire aussitôt.
  await contrats.getByRole('button').click();
  await attendreModule(page, 'module2');
  await expect(page.getByTestId('fiche-module2')).toContainText('CTR-DAD-103');
  await page.getByTestId('modifier-fiche-module2').click();
  await page.getByTestId('champ-statut').selectOption('Résilié');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(page.getByTestId('message-info-module')).toBeVisible();
  await page.getByTestId('nav-accueil').click();
  await expect(nombre).toHaveText('1');
});
