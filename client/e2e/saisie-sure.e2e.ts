import { expect, test } from '@playwright/test';
import {
  messageInfo,
  module,
  ouvrirAvecExemples,
  ouvrirModule,
  remplirFormulaire,
} from './espace-outils';
import { creerProprietaire, deverrouiller, PIN_PROPRIETAIRE } from './outils';

const MESSAGE_ENTIER =
  'Nombre entier attendu : la virgule et le point ne sont pas acceptés dans ce champ.';

test('un montant tapé avec des centimes reste tel quel, signalé, et n’est pas enregistré', async ({
  page,
}) => {
  await creerProprietaire(page);
  await ouvrirModule(page, 'module1');
  await page.getByTestId('ajouter-module1').click();
  await remplirFormulaire(page, module('module1'), 'Virgule');
  const salaire = page.getByTestId('champ-montant_attendu');
  const erreur = page.getByTestId('erreur-champ-montant_attendu');

  // Touche par touche, puis Tab : le texte reste, le message aussi, l'enregistrement est refusé.
  await salaire.click();
  await salaire.pressSequentially('150000,50');
  await salaire.press('Tab');
  await expect(salaire).toHaveValue('150000,50');
  await expect(salaire).toHaveAttribute('aria-invalid', 'true');
  await expect(erreur).toHaveText(MESSAGE_ENTIER);
  await page.getByTestId('bouton-enregistrer').click();
  await expect(erreur).toHaveText(MESSAGE_ENTIER);
  await expect(salaire).toHaveValue('150000,50');
  await expect(
    page.getByRole('heading', { name: 'Nouvelle fiche — Dossier salarié' }),
  ).toBeVisible();

  // Collés d'un bloc, avec espace de milliers ou point décimal : même sort.
  for (const colle of ['150 000,50', '150000.50']) {
    await salaire.fill(colle);
    await salaire.press('Tab');
    await expect(salaire).toHaveValue(colle);
    await expect(erreur).toHaveText(MESSAGE_ENTIER);
  }

  // Corrigé, le message s'en va et la fiche s'enregistre avec le montant tapé.
  await salaire.fill('');
  await salaire.pressSequentially('150000');
  await salaire.press('Tab');
  await expect(salaire).toHaveValue('150 000');
  await expect(salaire).toHaveAttribute('aria-invalid', 'false');
  await expect(erreur).toHaveText('');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
  await expect(page.getByTestId('decompte-module1')).toHaveText('1 élément');
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).click();
  // 150 000 moins les 12 000 d'avances : le salaire stocké est bien celui tapé.
  await expect(page.getByTestId('fiche-module1')).toContainText('138 000');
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
