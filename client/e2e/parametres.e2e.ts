/** Paramètres : identité sur les PDF, sauvegarde chiffrée, suppression puis restauration. */
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { telecharger, verifierPdf } from './documents-outils';
import { messageInfo, ouvrirModule } from './espace-outils';
import { creerProprietaire, lireBase } from './outils';
import { imageDessinee, messageParametres, ouvrirParametres } from './parametres-outils';

/** Crochets posés dans la page sur le calcul de la clé de la sauvegarde. */
interface Derivation {
  liberer?: () => void;
  dechiffre?: boolean;
  retablir: () => void;
}

/** La dérivation suivante attend `liberer` ; `dechiffre` dit quand le déchiffrement a fini. */
async function retenirDerivation(page: Page): Promise<void> {
  await page.evaluate(() => {
    const crochets = window as unknown as Derivation;
    const subtil = crypto.subtle;
    const { deriveKey, decrypt } = subtil;
    subtil.deriveKey = (...args: Parameters<SubtleCrypto['deriveKey']>) =>
      new Promise<CryptoKey>((ok) => {
        crochets.liberer = () => ok(deriveKey.apply(subtil, args));
      });
    subtil.decrypt = async (...args: Parameters<SubtleCrypto['decrypt']>) => {
      try {
        return await decrypt.apply(subtil, args);
      } finally {
        crochets.dechiffre = true;
      }
    };
    crochets.retablir = () => {
      subtil.deriveKey = deriveKey;
      subtil.decrypt = decrypt;
    };
  });
}

test('identité sur le PDF, sauvegarde, suppression puis restauration des fiches et de l’identité', async ({
  page,
}, testInfo) => {
  test.setTimeout(180_000);
  await creerProprietaire(page);
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('charger-exemples-accueil')).toHaveCount(0);

  await ouvrirParametres(page);
  await page.getByTestId('param-nom-org').fill('Scierie Mokabi');
  await page.getByTestId('param-pays').selectOption('CD');
  await expect(page.getByLabel('Mentions en-tête A4')).toHaveValue(
    'République démocratique du Congo\nDevise : CDF (CDF)',
  );
  await page.getByTestId('btn-sauver-structure').click();
  await expect(messageParametres(page)).toContainText(
    'Identité et préférences documentaires enregistrées.',
  );

  // Un grand logo PNG est réduit à 1 000 px et garde sa transparence ; la signature reste en JPEG.
  await page.getByTestId('import-logo').setInputFiles({
    name: 'logo.png',
    mimeType: 'image/png',
    buffer: await imageDessinee(page, 2400, 1200, 'image/png'),
  });
  await expect(messageParametres(page)).toContainText(
    'Visuel importé et activé pour vos documents A4.',
  );
  await expect(page.getByTestId('case-logo')).toBeChecked();
  const logo = page.getByRole('img', { name: 'Aperçu logo' });
  await expect(logo).toHaveJSProperty('naturalWidth', 1000);
  await expect(logo).toHaveJSProperty('naturalHeight', 500);
  await expect(logo).toHaveAttribute('src', /^data:image\/png;base64,/);
  await page.getByTestId('import-signature').setInputFiles({
    name: 'signature.jpg',
    mimeType: 'image/jpeg',
    buffer: await imageDessinee(page, 300, 120, 'image/jpeg'),
  });
  await expect(page.getByTestId('case-signature')).toBeChecked();
  await expect(page.getByRole('img', { name: 'Aperçu signature' })).toHaveAttribute(
    'src',
    /^data:image\/jpeg;base64,/,
  );

  await ouvrirModule(page, 'module1');
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
  const pdf = await telecharger(page, testInfo, () => page.getByTestId('pdf-module1').click());
  const texte = verifierPdf(pdf.chemin);
  expect(texte).toContain('Scierie Mokabi');
  expect(texte).toContain('République démocratique du Congo');
  expect(texte).toContain('CDF');
  // Logo (avec son masque de transparence) et signature sont dans le fichier.
  const images = execFileSync('pdfimages', ['-list', pdf.chemin], { encoding: 'utf8' });
  expect(images).toMatch(/\n\s*1\s+\d+\s+image\s+1000\s+500\b/);
  expect(images).toMatch(/\bsmask\s+1000\s+500\b/);
  expect(images).toMatch(/\bimage\s+300\s+120\b/);

  await ouvrirParametres(page);
  await page.getByTestId('btn-exporter-sauvegarde').click();
  await expect(page.getByTestId('modal-sauvegarde')).toContainText(
    'Exporter une sauvegarde chiffrée',
  );
  // Le texte se lit même boîte fermée : Échap attend la boîte ouverte en modale, le focus dedans.
  await expect(page.getByTestId('dialogue-sauvegarde')).toBeVisible();
  await expect(page.getByTestId('input-phrase-sauvegarde')).toBeFocused();
  await page.keyboard.press('Escape');
  await expect(page.getByTestId('modal-sauvegarde')).toHaveCount(0);
  await page.getByTestId('btn-exporter-sauvegarde').click();
  await page.getByTestId('input-phrase-sauvegarde').fill('court');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(page.getByTestId('modal-sauvegarde').getByRole('alert')).toHaveText(
    'La phrase secrète doit contenir au moins 6 caractères.',
  );
  await page.getByTestId('input-phrase-sauvegarde').fill('mokabi-2026');
  await expect(page.getByTestId('modal-sauvegarde')).toContainText('12 caractères ou plus');
  // Une faute de frappe dans la seconde saisie : rien n'est chiffré ni enregistré.
  await page.getByTestId('input-phrase-sauvegarde-confirmation').fill('mokabi-2062');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(page.getByTestId('modal-sauvegarde').getByRole('alert')).toHaveText(
    'Les deux saisies de la phrase secrète diffèrent\u00a0: retapez-la à l’identique.',
  );
  await page.getByTestId('input-phrase-sauvegarde-confirmation').fill('mokabi-2026');
  const sauvegarde = await telecharger(page, testInfo, () =>
    page.getByTestId('confirmer-sauvegarde').click(),
  );
  expect(sauvegarde.nom).toMatch(/^dad-sauvegarde-\d+\.tandik\.json$/);
  await expect(messageParametres(page)).toContainText('Sauvegarde chiffrée AES-256-GCM créée.');
  await expect(page.getByTestId('modal-sauvegarde')).toHaveCount(0);

  // Après la sauvegarde : une autre identité et plus aucun dossier salarié.
  await page.getByTestId('param-nom-org').fill('Autre nom');
  await page.getByTestId('btn-sauver-structure').click();
  await ouvrirModule(page, 'module1');
  await page.getByRole('checkbox', { name: 'Tout sélectionner' }).check();
  await page.getByTestId('supprimer-selection-module1').click();
  await page.getByTestId('confirmer-suppression').click();
  await expect(messageInfo(page)).toContainText('3 élément(s) supprimé(s) définitivement.');

  // Un fichier forgé à un milliard d'itérations est refusé d'emblée, le bouton rendu aussitôt.
  await ouvrirParametres(page);
  const forge = JSON.parse(readFileSync(sauvegarde.chemin, 'utf8')) as Record<string, unknown>;
  await page.getByTestId('input-restaurer-sauvegarde').setInputFiles({
    name: 'forge.tandik.json',
    mimeType: 'application/json',
    buffer: Buffer.from(JSON.stringify({ ...forge, iterations: 1_000_000_000 })),
  });
  await page.getByTestId('input-phrase-sauvegarde').fill('mokabi-2026');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(page.getByTestId('modal-sauvegarde').getByRole('alert')).toHaveText(
    "Fichier de sauvegarde refusé\u00a0: son nombre d'itérations PBKDF2 doit être compris entre 100 000 et 10 000 000.",
  );
  await expect(page.getByTestId('confirmer-sauvegarde')).toBeEnabled();
  await page.getByRole('button', { name: 'Annuler' }).click();

  // « Annuler » pendant le calcul de la clé : rien n'est restauré, même une fois la clé prête.
  await retenirDerivation(page);
  await page.getByTestId('input-restaurer-sauvegarde').setInputFiles(sauvegarde.chemin);
  await page.getByTestId('input-phrase-sauvegarde').fill('mokabi-2026');
  await page.getByTestId('confirmer-sauvegarde').click();
  await page.waitForFunction(() => (window as unknown as Derivation).liberer !== undefined);
  await page.getByRole('button', { name: 'Annuler' }).click();
  await expect(page.getByTestId('modal-sauvegarde')).toHaveCount(0);
  await page.evaluate(() => (window as unknown as Derivation).liberer?.());
  await page.waitForFunction(() => (window as unknown as Derivation).dechiffre === true);
  expect((await lireBase(page, 'journal')).journal).not.toContain('RESTAURATION_SAUVEGARDE');
  await page.evaluate(() => (window as unknown as Derivation).retablir());

  await page.getByTestId('input-restaurer-sauvegarde').setInputFiles(sauvegarde.chemin);
  await expect(page.getByTestId('modal-sauvegarde')).toContainText(
    'Restaurer une sauvegarde chiffrée',
  );
  await page.getByTestId('input-phrase-sauvegarde').fill('mokabi-2025');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(page.getByTestId('modal-sauvegarde').getByRole('alert')).toHaveText(
    'Phrase secrète incorrecte ou fichier de sauvegarde invalide.',
  );
  await page.getByTestId('input-phrase-sauvegarde').fill('mokabi-2026');
  await page.getByTestId('confirmer-sauvegarde').click();
  await expect(messageParametres(page)).toContainText(
    'Sauvegarde restaurée : 5 module(s), 15 fiche(s).',
  );
  await expect(page.getByTestId('param-nom-org')).toHaveValue('Scierie Mokabi');
  await expect(page.getByRole('img', { name: 'Aperçu logo' })).toBeVisible();

  await ouvrirModule(page, 'module1');
  await expect(page.getByRole('button', { name: 'Ouvrir', exact: true })).toHaveCount(3);
  await page.getByTestId('nav-journal').click();
  const journal = page.getByTestId('ecran-journal');
  await expect(journal.getByText('Sauvegarde restaurée')).toBeVisible();
  await expect(journal.getByText('Sauvegarde exportée')).toBeVisible();
  await expect(journal.getByText('Paramètres modifiés').first()).toBeVisible();

  // Les exemples restaurés ne partent qu'après une confirmation qui dit lesquels.
  await ouvrirParametres(page);
  await page.getByTestId('btn-effacer-exemples').click();
  const confirmation = page.getByTestId('modal-suppression');
  await expect(confirmation).toContainText(
    "Voulez-vous supprimer définitivement 15 fiche(s) d'exemple",
  );
  await expect(confirmation.getByRole('listitem')).toHaveText([
    /^Dossiers salariés et effectif\u00a0: 3\u00a0fiche\(s\)$/,
    /: 3\u00a0fiche\(s\)$/,
    /: 3\u00a0fiche\(s\)$/,
    /: 3\u00a0fiche\(s\)$/,
    /: 3\u00a0fiche\(s\)$/,
  ]);
  await confirmation.getByRole('button', { name: 'Annuler' }).click();
  await expect(confirmation).toHaveCount(0);
  await page.getByTestId('btn-effacer-exemples').click();
  await page.getByTestId('confirmer-suppression').click();
  await expect(messageParametres(page)).toContainText('15 exemples supprimés');
});

test('une case enregistre toute la structure ; signature à la main ; orientation et réglages des champs', async ({
  page,
}) => {
  await creerProprietaire(page);
  await ouvrirParametres(page);
  await page.getByTestId('import-cachet').setInputFiles({
    name: 'cachet.png',
    mimeType: 'image/png',
    buffer: Buffer.from('pas une image'),
  });
  await expect(messageParametres(page)).toContainText(/Impossible de charger ce fichier image\./);
  await expect(page.getByTestId('case-cachet')).not.toBeChecked();

  await page.getByTestId('import-cachet').setInputFiles({
    name: 'cachet.png',
    mimeType: 'image/png',
    buffer: await imageDessinee(page, 200, 200, 'image/png'),
  });
  await expect(page.getByTestId('case-cachet')).toBeChecked();

  // Nom saisi sans « Enregistrer l'identité » : la case l'enregistre avec elle.
  await page.getByTestId('param-nom-org').fill('Boulangerie Ngoma');
  await page.getByTestId('case-logo').check();
  await expect(messageParametres(page)).toContainText(
    'Identité et préférences documentaires enregistrées.',
  );
  await page.getByRole('button', { name: 'Signer à la main' }).click();
  await expect(messageParametres(page)).toContainText(
    'Signature à la main : vos documents laissent un espace libre pour signer et tamponner.',
  );
  await expect(page.getByTestId('case-cachet')).not.toBeChecked();
  await expect(page.getByRole('img', { name: 'Aperçu cachet' })).toBeVisible();

  await page.getByTestId('param-orientation-fiche-landscape').click();
  await expect(messageParametres(page)).toContainText(
    'Orientation des fiches individuelles enregistrée : Paysage.',
  );
  const hauteur = page.getByTestId('slider-hauteur-champs');
  await hauteur.fill('52');
  await expect(page.getByText('Hauteur (52 px)')).toBeVisible();
  await expect(page.getByLabel('Exemple de libellé')).toHaveCSS('height', '52px');

  // Ce qui a été choisi est relu au retour dans l'écran et après un rechargement.
  await page.reload();
  await expect(page.getByTestId('accueil')).toBeVisible();
  await ouvrirParametres(page);
  await expect(page.getByTestId('param-nom-org')).toHaveValue('Boulangerie Ngoma');
  await expect(page.getByTestId('case-logo')).toBeChecked();
  await expect(page.getByTestId('param-orientation-fiche-landscape')).toHaveAttribute(
    'aria-checked',
    'true',
  );
  await expect(hauteur).toHaveValue('52');
  await page.getByTestId('btn-reset-reglages-form').click();
  await expect(page.getByText('Hauteur (44 px)')).toBeVisible();

  await page.getByTestId('nav-journal').click();
  await expect(page.getByTestId('ecran-journal').getByText('Paramètres modifiés')).toHaveCount(3);
});
