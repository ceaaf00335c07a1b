/** Saisie : brouillon, modales de protection, création rapide, calendrier, entraînement. */
import { expect, test } from '@playwright/test';
import { retour } from './outils';
import { messageInfo, module, ouvrirAvecExemples, remplirFormulaire } from './espace-outils';

test('le brouillon survit à « Abandonner » et disparaît après la création', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module1');
  await page.getByTestId('ajouter-module1').click();
  await page.getByTestId('champ-nom_complet').fill('Brouillon Gardé');
  await page.getByRole('button', { name: 'Annuler' }).click();
  const modale = page.getByTestId('modal-protection-saisie');
  await expect(modale).toContainText('Vous avez commencé à renseigner ce formulaire.');
  await page.getByTestId('btn-continuer-saisie').click();
  await expect(page.getByTestId('champ-nom_complet')).toHaveValue('Brouillon Gardé');
  await page.getByRole('button', { name: 'Annuler' }).click();
  await page.getByTestId('btn-abandonner-saisie').click();
  await expect(page.getByTestId('liste-module1')).toBeVisible();

  await page.getByTestId('ajouter-module1').click();
  await expect(page.getByTestId('champ-nom_complet')).toHaveValue('Brouillon Gardé');
  await remplirFormulaire(page, module('module1'), 'Final');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
  expect(await page.evaluate(() => localStorage.getItem('tandik-draft-module1-op'))).toBeNull();
  await page.getByTestId('ajouter-module1').click();
  await expect(page.getByTestId('champ-nom_complet')).toHaveValue('');
});

test('« Enregistrer » de la modale enregistre puis revient à la liste', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module5');
  await page.getByTestId('ajouter-module5').click();
  await remplirFormulaire(page, module('module5'), 'Modale');
  await retour(page);
  await page.getByTestId('btn-enregistrer-quitter').click();
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
  await expect(page.getByTestId('liste-module5')).toContainText('Modale nom_complet');
});

test('la navigation du cadre est retenue tant que le formulaire est modifié', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module1');
  await page.getByTestId('ajouter-module1').click();
  await page.getByTestId('champ-poste').fill('Caissier');
  await page.getByTestId('nav-module2').click();
  const garde = page.getByTestId('modal-protection-nav');
  await expect(garde).toBeVisible();
  await garde.getByRole('button', { name: 'Continuer la saisie' }).click();
  await expect(page.getByTestId('champ-poste')).toHaveValue('Caissier');
  await page.getByTestId('nav-module2').click();
  await garde.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
  await expect(page.getByTestId('liste-module2')).toBeVisible();
});

test('création rapide d’un salarié depuis le matricule d’un contrat', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module2');
  await page.getByTestId('ajouter-module2').click();
  await page.getByRole('button', { name: 'Créer rapidement : Dossier salarié' }).click();
  const dialogue = page.getByTestId('dialogue-creation-rapide');
  await expect(dialogue).toContainText('Création rapide — Dossier salarié');
  await dialogue.getByTestId('rapide-matricule_rh').fill('DAD-2026-010');
  await dialogue.getByTestId('rapide-nom_complet').fill('Nadia Rapide');
  await dialogue.getByTestId('rapide-poste').fill('Juriste');
  await dialogue.getByRole('button', { name: 'Créer et sélectionner' }).click();
  // La date de naissance n'est plus inventée : elle est demandée.
  await expect(page.getByTestId('erreur-creation-rapide')).toHaveText(
    'Le champ « Date naissance » est obligatoire.',
  );
  await dialogue.getByTestId('champ-rapide-date_naissance').pressSequentially('03051990');
  await dialogue.getByRole('button', { name: 'Créer et sélectionner' }).click();
  await expect(page.getByTestId('erreur-creation-rapide')).toHaveText(
    'Le champ « Téléphone » est obligatoire.',
  );
  await dialogue.getByTestId('rapide-telephone').fill('+242 06 555 12 12');
  await dialogue.getByTestId('rapide-numero_cnss').fill('CNSS-1');
  await dialogue.getByTestId('rapide-montant_attendu').fill('300000');
  await dialogue.getByTestId('rapide-montant_verse').fill('0');
  await dialogue.getByRole('button', { name: 'Créer et sélectionner' }).click();
  await expect(dialogue).toHaveCount(0);
  // Le matricule va au champ matricule, le nom au champ du salarié.
  await expect(page.getByTestId('champ-matricule_rh')).toHaveValue('DAD-2026-010');
  await expect(page.getByTestId('champ-nom_complet')).toHaveValue('Nadia Rapide');
  await expect(messageInfo(page)).toContainText(
    'Dossier salarié « Nadia Rapide » créé et sélectionné.',
  );
  // La création rend le formulaire modifié : quitter demande confirmation.
  await page.getByRole('button', { name: 'Annuler' }).click();
  await expect(page.getByTestId('modal-protection-saisie')).toBeVisible();
});

test('calendrier : décennies, choix d’un jour, Échap et Retour', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module2');
  await page.getByTestId('ajouter-module2').click();
  const fin = page.getByTestId('champ-date_fin');
  await fin.fill('31/12/2099');
  await page.getByTestId('calendrier-date_fin').click();
  const calendrier = page.getByTestId('calendrier-popover-date_fin');
  await expect(page.getByTestId('cal-mois-date_fin')).toHaveValue('12');
  await expect(page.getByTestId('cal-annee-date_fin')).toHaveValue('2099');
  await page.getByTestId('cal-decennie-plus-date_fin').click();
  await expect(page.getByTestId('cal-annee-date_fin')).toHaveValue('2050');
  await page.getByTestId('cal-mois-date_fin').selectOption('2');
  await page.getByTestId('cal-annee-date_fin').selectOption('2024');
  await calendrier.getByRole('button', { name: '29', exact: true }).click();
  await expect(calendrier).toHaveCount(0);
  await expect(fin).toHaveValue('29/02/2024');

  await page.getByTestId('calendrier-date_fin').click();
  await expect(calendrier.getByRole('button', { name: '29', exact: true })).toHaveAttribute(
    'aria-pressed',
    'true',
  );
  await page.keyboard.press('Escape');
  await expect(calendrier).toHaveCount(0);
  await expect(page.getByTestId('formulaire-module2')).toBeVisible();
  // Retour ferme d'abord le calendrier, puis seulement le formulaire.
  await page.getByTestId('calendrier-date_fin').click();
  await retour(page);
  await expect(calendrier).toHaveCount(0);
  await expect(page.getByTestId('formulaire-module2')).toBeVisible();
  await page.getByTestId('calendrier-date_fin').click();
  await page.getByRole('heading', { name: /Nouvelle fiche/ }).click();
  await expect(calendrier).toHaveCount(0);
});

test('« S’entraîner sur ce formulaire » bascule vers les fiches d’entraînement', async ({
  page,
}) => {
  await ouvrirAvecExemples(page, 'module3');
  await page.getByTestId('ajouter-module3').click();
  await page.getByRole('button', { name: "S'entraîner sur ce formulaire" }).click();
  await expect(page.getByText('Mode formation — Données fictives isolées')).toBeVisible();
  await expect(
    page.getByText('Aucun élément enregistré dans Congés, absences et permissions.'),
  ).toBeVisible();
  await page.getByTestId('ajouter-module3').click();
  await remplirFormulaire(page, module('module3'), 'Exercice');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(page.getByTestId('decompte-module3')).toHaveText('1 élément');
  await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
  await expect(page.getByTestId('decompte-module3')).toHaveText('3 éléments (exemples)');
});
