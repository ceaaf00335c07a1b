// Parcours d'un nouvel utilisateur : entraînement isolé, échec, réussite, diplôme.
import { expect, test, type Page } from '@playwright/test';
import { readFileSync } from 'node:fs';
import { questionsModule } from '../src/formation/questionsModule';
import { catalogueModules } from '../src/noyau/catalogueModules';
import { telecharger, verifierPdf } from './documents-outils';
import { module, remplirFormulaire } from './espace-outils';
import { creerProprietaire, joindreCapture, lireBase } from './outils';

/** Répond au quiz ouvert avec `bonnes` réponses justes, les premières. */
async function repondre(page: Page, moduleId: string, bonnes: number) {
  const quiz = page.getByTestId('quiz-formation');
  const questions = questionsModule(module(moduleId));
  for (const [i, q] of questions.entries()) {
    const choix = i < bonnes ? q.bonne : (q.bonne + 1) % 3;
    await quiz.locator('fieldset').nth(i).getByRole('radio').nth(choix).check();
  }
  await page.getByTestId('soumettre-quiz-formation').click();
  await expect(quiz).toHaveCount(0);
}

// La version attendue est celle que le client lit dans son package.json.
const { version } = JSON.parse(readFileSync(new URL('../package.json', import.meta.url), 'utf8'));

const carte = (page: Page, moduleId: string) => page.getByTestId(`carte-formation-${moduleId}`);

test('entraînement isolé, évaluations, certificat puis diplôme', async ({ page }, testInfo) => {
  test.setTimeout(180_000);
  await page.setViewportSize({ width: 1200, height: 800 });
  await creerProprietaire(page);
  await page.getByTestId('nav-formation').click();
  const ecran = page.getByTestId('ecran-formation');
  await expect(ecran).toContainText('Progression\u00a0: 0 module(s) réussi(s) sur 5');
  await expect(carte(page, 'module1')).toContainText('À commencer');
  await expect(carte(page, 'module1')).toContainText('Note\u00a0: À évaluer');

  // Entraînement : les fiches restent à part et n'écrivent rien au journal.
  await carte(page, 'module1')
    .getByRole('button', { name: "S'entraîner en mode formation" })
    .click();
  await expect(page.getByText('Mode formation — Données fictives isolées')).toBeVisible();
  await page.getByTestId('ajouter-module1').click();
  await remplirFormulaire(page, module('module1'), 'Exercice');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(page.getByTestId('decompte-module1')).toHaveText('1 élément');
  const base = await lireBase(page, 'dossiers_salaries');
  expect(base.fiches).toEqual([expect.objectContaining({ est_formation: true })]);
  expect(base.journal).toEqual(['INITIALISATION']);
  await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
  await expect(page.getByText('Mode formation — Données fictives isolées')).toHaveCount(0);
  await expect(page.getByTestId('decompte-module1')).not.toHaveText('1 élément');

  await page.getByTestId('nav-formation').click();
  await expect(carte(page, 'module1')).toContainText("Fiches d'entraînement créées\u00a0: 1");

  // Quiz incomplet refusé, puis 12/20 : à reprendre, sans certificat.
  await page.getByTestId('evaluer-module1').click();
  await page.getByTestId('soumettre-quiz-formation').click();
  await expect(page.getByTestId('erreur-quiz-formation')).toContainText(
    "Répondez à l'ensemble des 5 questions",
  );
  await joindreCapture(page, testInfo, 'quiz-1200');
  await repondre(page, 'module1', 3);
  await expect(page.getByTestId('message-formation')).toContainText(
    'Note obtenue\u00a0: 12/20 (3/5). Le seuil requis est de 14/20',
  );
  await expect(carte(page, 'module1')).toContainText('À reprendre');
  await expect(carte(page, 'module1')).toContainText('Note\u00a0: 12/20');
  await expect(page.getByTestId('certificat-module1')).toHaveCount(0);

  // 16/20 : réussi, certificat ouvert et téléchargé.
  await page.getByTestId('evaluer-module1').click();
  await repondre(page, 'module1', 4);
  await expect(page.getByTestId('message-formation')).toContainText(
    '16/20 (4/5 bonnes réponses). Certificat officiel débloqué\u00a0!',
  );
  await expect(carte(page, 'module1')).toContainText('Réussi');
  await page.getByTestId('certificat-module1').click();
  const dialogue = page.getByRole('dialog', { name: 'Titre officiel TANDIK' });
  await expect(dialogue).toContainText('Certificat de réussite TANDIK');
  await expect(dialogue).toContainText('avec la note vérifiée de 16/20.');
  // Le résultat est rangé sous le compte ; le titre porte le nom de la personne.
  const [proprietaire] = (await lireBase(page, 'comptes')).fiches;
  await expect(dialogue.locator('.miniature-apprenant')).toHaveText('proprio');
  expect((await lireBase(page, 'formation')).fiches).toEqual([
    expect.objectContaining({
      id: `${String(proprietaire?.id)}::module1`,
      apprenant_id: proprietaire?.id,
    }),
  ]);
  const certificat = await telecharger(page, testInfo, () =>
    page.getByTestId('telecharger-titre-pdf').click(),
  );
  expect(certificat.nom).toMatch(/^Certificat-TANDIK-CERT-DAD-MODULE1-\d{4}\.pdf$/);
  expect(verifierPdf(certificat.chemin)).toContain('CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE');
  await expect(dialogue).toBeVisible();
  await dialogue.getByRole('button', { name: 'Fermer', exact: true }).click();

  // Les quatre autres modules, puis le diplôme.
  for (const m of catalogueModules.slice(1)) {
    await page.getByTestId(`evaluer-${m.id}`).click();
    await repondre(page, m.id, 5);
  }
  await expect(ecran).toContainText('Progression\u00a0: 5 module(s) réussi(s) sur 5');
  await expect(page.getByTestId('carte-diplome')).toContainText(
    'Tous les 5 modules ont atteint le seuil de 14/20.',
  );
  await joindreCapture(page, testInfo, 'formation-1200');
  await page.getByRole('button', { name: 'Ouvrir le diplôme officiel TANDIK' }).click();
  await expect(dialogue).toContainText('Diplôme officiel TANDIK');
  await joindreCapture(page, testInfo, 'diplome-1200');
  const diplome = await telecharger(page, testInfo, () =>
    page.getByTestId('telecharger-titre-pdf').click(),
  );
  expect(diplome.nom).toMatch(/^Diplome-TANDIK-DIPL-DAD-\d{4}\.pdf$/);
  const texte = verifierPdf(diplome.chemin);
  expect(texte).toContain('DIPLÔME OFFICIEL TANDIK DE FIN DE FORMATION');
  expect(texte).toContain(`(v${version})`);
  await expect(page.getByTestId('message-formation')).toContainText(diplome.nom);

  for (const largeur of [800, 360]) {
    await page.setViewportSize({ width: largeur, height: 800 });
    await joindreCapture(page, testInfo, `diplome-${largeur}`);
  }
  await dialogue.getByRole('button', { name: 'Fermer', exact: true }).click();
  for (const largeur of [800, 360]) {
    await page.setViewportSize({ width: largeur, height: 800 });
    await joindreCapture(page, testInfo, `formation-${largeur}`);
    await page.getByTestId('evaluer-module2').click();
    await joindreCapture(page, testInfo, `quiz-${largeur}`);
    await page.getByRole('button', { name: 'Annuler' }).click();
  }
});
