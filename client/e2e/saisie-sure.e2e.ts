import { expect, test } from '@playwright/test';
import { ouvrirAvecExemples } from './espace-outils';
import { creerProprietaire, deverrouiller, PIN_PROPRIETAIRE } from './outils';

const MESSAGE_ENTIER =
  'Nombre entier attendu : la virgule et le point ne sont pas acceptés dans ce champ.';

test('une virgule ou un point dans un montant est refusé avec un message, pas multiplié', async ({
  page,
}) => {
  await ouvrirAvecExemples(page, 'module1');
  await page.getByTestId('ajouter-module1').click();
  const salaire = page.getByTestId('champ-montant_attendu');
  await salaire.pressSequentially('150000,');
  await expect(salaire).toHaveValue('150000');
  await expect(page.getByTestId('erreur-champ-montant_attendu')).toHaveText(MESSAGE_ENTIER);
  // Un collage porteur de centimes est refusé en entier.
  await salaire.fill('');
  await salaire.evaluate((champ: HTMLInputElement) => {
    champ.value = '150000.50';
    champ.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await expect(salaire).toHaveValue('');
  await salaire.pressSequentially('150000');
  await salaire.blur();
  await expect(salaire).toHaveValue('150 000');
  await expect(page.getByTestId('erreur-champ-montant_attendu')).toHaveText('');
});

test('un champ décimal garde la virgule', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module5');
  await page.getByTestId('ajouter-module5').click();
  const note = page.getByTestId('champ-note_eval');
  await note.pressSequentially('14,5');
  await note.blur();
  await expect(note).toHaveValue('14,5');
  await expect(page.getByTestId('erreur-champ-note_eval')).toHaveText('');
});

test('après cinq PIN faux, attente décomptée, gardée au rechargement', async ({ page }) => {
  await page.clock.install();
  await creerProprietaire(page);
  await page.getByTestId('bouton-verrouiller').first().click();
  for (let n = 1; n <= 4; n++) {
    await deverrouiller(page, 'proprio', '000000');
    await expect(page.getByTestId('erreur-connexion')).toHaveText(
      'Code PIN incorrect. Veuillez réessayer.',
    );
  }
  await deverrouiller(page, 'proprio', '000000');
  const attente = page.getByTestId('attente-pin');
  await expect(attente).toHaveText(
    'Trop de codes PIN incorrects pour ce compte. Nouvel essai possible dans 0:30.',
  );
  await expect(page.getByTestId('bouton-deverrouiller')).toBeDisabled();
  await page.clock.fastForward('00:10');
  await expect(attente).toContainText('dans 0:20.');
  await page.reload();
  await expect(page.getByTestId('attente-pin')).toContainText('Nouvel essai possible dans 0:');
  await expect(page.getByTestId('bouton-deverrouiller')).toBeDisabled();
  await page.clock.fastForward('00:30');
  await expect(page.getByTestId('attente-pin')).toHaveCount(0);
  await deverrouiller(page, 'proprio', PIN_PROPRIETAIRE);
  await expect(page.getByTestId('accueil')).toBeVisible();
});

test('l’écran d’attente est dans la page, aux couleurs du thème, avant tout script', async ({
  page,
}) => {
  await page.route('**/assets/*.js', () => undefined);
  for (const [theme, fond] of [
    ['clair', 'rgb(246, 247, 249)'],
    ['sombre', 'rgb(20, 20, 23)'],
  ]) {
    await page.goto('./', { waitUntil: 'commit' });
    await page.evaluate((t) => localStorage.setItem('tandik-theme', t), theme);
    await page.goto('./', { waitUntil: 'commit' });
    await expect(page.getByTestId('chargement')).toHaveText(
      'Chargement de TANDIK Rodarev OD Aze...',
    );
    expect(
      await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor),
    ).toBe(fond);
  }
});
