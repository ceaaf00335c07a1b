import { expect, test } from '@playwright/test';
import { creerProprietaire, deverrouiller, joindreCapture, PIN_PROPRIETAIRE } from './outils';

const RAISON_DEMARRAGE =
  'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.';

test('le premier démarrage crée le Propriétaire et journalise une seule initialisation', async ({
  page,
}, testInfo) => {
  await page.goto('./');
  await expect(page.getByText('Initialisation du poste principal')).toBeVisible();
  await expect(page.getByTestId('accueil')).toHaveCount(0);
  await page.getByTestId('champ-pin').pressSequentially('12a4b567');
  await expect(page.getByTestId('champ-pin')).toHaveValue('124567');
  await joindreCapture(page, testInfo, 'initialisation');

  await page.getByTestId('champ-identifiant').fill('proprio');
  await page.getByTestId('bouton-creer-proprietaire').click();
  await expect(page.getByTestId('accueil')).toBeVisible();
  await expect(
    page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }),
  ).toBeVisible();
  await expect(page.getByText('République du Congo · FCFA · Session :')).toBeVisible();
  expect(await page.evaluate(() => sessionStorage.getItem('tandik-session-uid'))).toMatch(
    /^[0-9a-f-]{36}$/,
  );
  expect(await page.evaluate(() => localStorage.getItem('tandik-assistant-draft-v1'))).toBeNull();

  await page.getByTestId('nav-journal').click();
  const lignes = page.getByTestId('ecran-journal').locator('tbody tr');
  await expect(lignes).toHaveCount(1);
  await expect(lignes.first()).toContainText('Mise en service du poste principal');
  await expect(lignes.first()).toContainText('Poste principal');
  await expect(lignes.first()).toContainText('proprio');
});

test("un brouillon interrompu à l'étape 2 rouvre l'étape 2 sans le PIN", async ({ page }) => {
  await page.goto('./');
  await page.getByTestId('champ-pin').fill('654321');
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByLabel('Nom de votre structure').fill('Boulangerie du Plateau');
  await page.reload();
  await expect(page.getByLabel('Nom de votre structure')).toHaveValue('Boulangerie du Plateau');
  await page.getByTestId('bouton-creer-proprietaire').click();
  await expect(page.getByRole('alert')).toHaveText(
    'Le code PIN doit comporter exactement 6 chiffres.',
  );
  await page.getByRole('button', { name: 'Précédent' }).click();
  await expect(page.getByTestId('champ-pin')).toHaveValue('');
  await page.getByTestId('champ-pin').fill('654321');
  // Le PIN corrigé, son erreur ne reste pas affichée.
  await expect(page.getByRole('alert')).toHaveCount(0);
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await expect(page.getByRole('alert')).toHaveCount(0);
  await page.getByTestId('bouton-creer-proprietaire').click();
  await expect(
    page.getByRole('heading', { name: 'Tableau de bord — Boulangerie du Plateau' }),
  ).toBeVisible();
});

test('rechargement, réouverture de fenêtre, PIN erroné puis identifiant en capitales', async ({
  page,
  browser,
}, testInfo) => {
  await creerProprietaire(page, 'proprio');
  await page.reload();
  await expect(page.getByTestId('accueil')).toBeVisible();

  // Une nouvelle fenêtre garde la base mais pas la session.
  const etat = await page.context().storageState({ indexedDB: true });
  const contexte = await browser.newContext({ storageState: etat });
  const fenetre = await contexte.newPage();
  await fenetre.goto('./');
  await expect(fenetre.getByTestId('ecran-connexion')).toBeVisible();
  await expect(fenetre.getByText(RAISON_DEMARRAGE)).toBeVisible();
  await expect(fenetre.getByTestId('login-identifiant')).toHaveValue('proprio');
  await joindreCapture(fenetre, testInfo, 'connexion');

  await deverrouiller(fenetre, 'proprio', '000000');
  await expect(fenetre.getByRole('alert')).toHaveText('Code PIN incorrect. Veuillez réessayer.');
  await expect(fenetre.getByTestId('login-pin')).toHaveValue('');
  await expect(fenetre.getByText('Saisissez vos 6 chiffres')).toBeVisible();

  await fenetre.getByTestId('login-pin').fill('123');
  await expect(fenetre.getByRole('alert')).toHaveCount(0);
  await expect(fenetre.getByText('3 / 6 chiffres saisis')).toBeVisible();
  await expect(fenetre.locator('.points-pin .plein')).toHaveCount(3);

  await deverrouiller(fenetre, 'PROPRIO', PIN_PROPRIETAIRE);
  await expect(fenetre.getByTestId('accueil')).toBeVisible();

  await fenetre.getByTestId('bouton-verrouiller').click();
  await expect(fenetre.getByText('Session verrouillée manuellement.')).toBeVisible();
  expect(await fenetre.evaluate(() => sessionStorage.getItem('tandik-session-uid'))).toBeNull();
  await contexte.close();
});

test('charger les exemples compte 15 fiches', async ({ page }) => {
  await creerProprietaire(page);
  await expect(page.getByTestId('kpi-total-fiches')).toContainText('0');
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('kpi-total-fiches')).toContainText('15');
  await expect(page.getByTestId('charger-exemples-accueil')).toHaveCount(0);
  for (const n of [1, 2, 3, 4, 5]) {
    await expect(page.getByTestId(`acces-module${n}`).locator('.badge')).toHaveText('3');
  }
});
