/** L'espace module se lit entier à 1200, 800 et 360 px ; la saisie ne se perd pas. */
import { expect, test, type Page } from '@playwright/test';
import { catalogueModules } from '../src/noyau/catalogueModules';
import { messageInfo, ouvrirAvecExemples, ouvrirModule, semerBulletins } from './espace-outils';
import { creerProprietaire, deverrouiller, joindreCapture, PIN_PROPRIETAIRE } from './outils';

/** Éléments dont le texte déborde de leur boîte (donc coupé à l'écran). */
const coupes = (page: Page, selecteur: string) =>
  page.$$eval(selecteur, (elements) =>
    elements
      .filter((e) => e instanceof HTMLElement && e.offsetParent !== null)
      .filter((e) => e.scrollWidth > e.clientWidth + 1)
      .map((e) => e.textContent),
  );

/** Cellules des valeurs clés du tableau : première colonne, matricule et nom de la personne. */
const CELLULES_CLES = [
  '.table-fiches tbody tr.ligne-fiche td:nth-child(2)',
  '.table-fiches tbody td[data-cell-key$="::matricule_rh"]',
  '.table-fiches tbody td[data-cell-key$="::nom_complet"]',
].join(', ');

/** Éléments dont le texte déborde en largeur ou en hauteur (coupé, ou rogné sur une 3e ligne). */
const rognes = (page: Page, selecteur: string) =>
  page.$$eval(selecteur, (elements) =>
    elements
      .filter((e) => e instanceof HTMLElement && e.offsetParent !== null)
      .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
      .map((e) => (e instanceof HTMLInputElement ? e.value : e.textContent)),
  );

/** Réglages d'affichage des formulaires au plus large (hauteur et espacement maximaux). */
async function curseursAuMaximum(page: Page): Promise<void> {
  await page.goto('./');
  await page.evaluate(() => {
    const reglage = JSON.stringify({
      hauteurChampPx: 56,
      espacementLibellePx: 16,
      personnaliseParUtilisateur: true,
      versionSchema: 2,
    });
    localStorage.setItem('tandik-form-affichage', reglage);
    localStorage.setItem('tandik-form-affichage-android', reglage);
  });
}

/**
 * Invites de saisie et choix de listes plus larges que la place de leur champ (flèche déduite) :
 * leur fin ne serait pas affichée.
 */
const textesDebordants = (page: Page, selecteur: string) =>
  page.$$eval(selecteur, (champs) =>
    champs
      .filter((e) => e instanceof HTMLElement && e.offsetParent !== null)
      .flatMap((champ) => {
        const liste = champ instanceof HTMLSelectElement ? champ : null;
        const textes = liste
          ? [...liste.options].map((o) => o.text)
          : [(champ as HTMLInputElement).placeholder];
        const style = getComputedStyle(champ);
        const contexte = document.createElement('canvas').getContext('2d')!;
        // Le raccourci `font` calculé peut être vide (mesure alors en 10 px) : police recomposée.
        contexte.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const place =
          champ.clientWidth -
          parseFloat(style.paddingLeft) -
          parseFloat(style.paddingRight) -
          (liste ? 20 : 0);
        return textes.filter((t) => contexte.measureText(t).width > place + 1);
      }),
  );

for (const largeur of [1200, 800, 360]) {
  test.describe(`à ${largeur} px`, () => {
    test.use({ viewport: { width: largeur, height: 800 } });

    test('listes et formulaires des cinq modules se lisent entiers', async ({ page }, testInfo) => {
      await ouvrirAvecExemples(page, 'module1');
      for (const module of catalogueModules) {
        await ouvrirModule(page, module.id);
        const table = page.getByTestId(`liste-${module.id}`);
        await expect(table.locator('tbody tr.ligne-fiche')).toHaveCount(3);
        // Actions de ligne atteignables sans défilement horizontal.
        const conteneur = page.locator('.table-conteneur');
        expect(
          await conteneur.evaluate((e) => e.scrollWidth <= e.clientWidth + 1),
          `${module.id} défile en largeur`,
        ).toBe(true);
        if (largeur >= 640) {
          expect(await coupes(page, '.table-fiches th .entete-texte')).toEqual([]);
          // Les valeurs clés (référence, matricule, nom) sont toutes là et jamais coupées.
          await expect(table.locator('td[data-cell-key$="::matricule_rh"]')).toHaveCount(3);
          await expect(table.locator('td[data-cell-key$="::nom_complet"]')).toHaveCount(3);
          expect(await rognes(page, CELLULES_CLES), module.id).toEqual([]);
          const premier = table.locator('th .entete-tri').first();
          await premier.click();
          await expect(table.locator('th .marque-tri')).toBeVisible();
          expect(
            await table.locator('th[aria-sort]').evaluate((th) => {
              const marque = th.querySelector('.marque-tri')!.getBoundingClientRect();
              return marque.right <= th.getBoundingClientRect().right + 1;
            }),
          ).toBe(true);
          await premier.click();
          const ouvrir = table.getByRole('button', { name: 'Ouvrir', exact: true }).first();
          await expect(ouvrir).toBeInViewport();
        } else {
          await expect(page.getByTestId(`btn-actions-ligne-${module.id}`).first()).toBeInViewport();
          // Sur téléphone, en-têtes, cellules clés et statuts se lisent entiers.
          expect(await coupes(page, '.table-telephone th .entete-tri'), module.id).toEqual([]);
          expect(
            await coupes(
              page,
              '.table-telephone tbody tr.ligne-fiche td:not(:first-child):not(:last-child), .table-telephone .badge-statut',
            ),
            module.id,
          ).toEqual([]);
          expect(await textesDebordants(page, 'input[placeholder]'), module.id).toEqual([]);
        }
        await joindreCapture(page, testInfo, `${largeur}-liste-${module.id}`);
        await page.getByTestId(`ajouter-${module.id}`).click();
        await expect(page.getByTestId(`formulaire-${module.id}`)).toBeVisible();
        expect(await coupes(page, '.champ-libelle-texte'), `${module.id} : libellés`).toEqual([]);
        expect(
          await textesDebordants(page, '.formulaire-fiche select'),
          `${module.id} : listes`,
        ).toEqual([]);
        await page.locator('.champ-date input[type="text"]').first().fill('13/12/2026');
        expect(
          await coupes(page, '.champ-date input[type="text"]:not(:placeholder-shown)'),
        ).toEqual([]);
        await joindreCapture(page, testInfo, `${largeur}-formulaire-${module.id}`);
        await page.getByRole('button', { name: 'Annuler' }).last().click();
        await page.getByTestId('btn-abandonner-saisie').click();
      }
    });

    test('au curseur le plus large, les valeurs des fiches se lisent entières', async ({
      page,
    }, testInfo) => {
      await curseursAuMaximum(page);
      await ouvrirAvecExemples(page, 'module1');
      for (const module of catalogueModules) {
        await ouvrirModule(page, module.id);
        const ligne = page.getByTestId(`liste-${module.id}`).locator('tbody tr.ligne-fiche');
        if (largeur >= 640) await ligne.first().getByRole('button', { name: 'Ouvrir' }).click();
        else await ligne.first().locator('td').nth(1).click();
        await page.getByTestId(`modifier-fiche-${module.id}`).click();
        await expect(page.getByTestId(`formulaire-${module.id}`)).toBeVisible();
        await expect(page.getByTestId('champ-matricule_rh')).not.toHaveValue('');
        expect(
          await rognes(
            page,
            '.formulaire-fiche input[type="text"]:not([readonly]), .formulaire-fiche input[type="tel"]',
          ),
          `${module.id} : valeurs`,
        ).toEqual([]);
        expect(await coupes(page, '.champ-libelle-texte'), `${module.id} : libellés`).toEqual([]);
        expect(
          await textesDebordants(page, '.formulaire-fiche select'),
          `${module.id} : listes`,
        ).toEqual([]);
        await joindreCapture(page, testInfo, `${largeur}-curseurs-max-${module.id}`);
        await page.getByRole('button', { name: 'Annuler' }).last().click();
      }
    });

    test('cocher une ligne ne déplace pas les lignes', async ({ page }) => {
      await ouvrirAvecExemples(page, 'module2');
      const lignes = page.getByTestId('liste-module2').locator('tbody tr.ligne-fiche');
      const avant = await lignes.nth(1).boundingBox();
      await lignes.first().getByRole('checkbox').check();
      await expect(page.locator('.barre-selection')).toBeVisible();
      expect(await lignes.nth(1).boundingBox()).toEqual(avant);
    });
  });
}

test.describe('3 000 bulletins à 800 px', () => {
  test.use({ viewport: { width: 800, height: 800 } });

  test('référence, matricule et nom se lisent entiers', async ({ page }, testInfo) => {
    test.setTimeout(120_000);
    await creerProprietaire(page);
    await semerBulletins(page, 3000, { prefixe: 'BUL-DAD-2026-', matricules: true });
    await page.reload();
    await ouvrirModule(page, 'module4');
    await expect(page.getByTestId('decompte-module4')).toContainText('3000 éléments');
    const table = page.getByTestId('liste-module4');
    await expect(table.locator('td[data-cell-key$="::matricule_rh"]').first()).toBeVisible();
    await expect(table.locator('td[data-cell-key$="::nom_complet"]').first()).toBeVisible();
    expect(await rognes(page, CELLULES_CLES)).toEqual([]);
    await joindreCapture(page, testInfo, '800-3000-bulletins');
  });
});

test('un double clic n’écrit qu’une fois', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module1');
  await page.getByTestId('nav-accueil').click();
  await expect(page.getByTestId('kpi-total-fiches')).toContainText('15');
  // Enregistrer depuis la question de sortie.
  await ouvrirModule(page, 'module1');
  await page.getByTestId('ajouter-module1').click();
  await page.getByTestId('champ-matricule_rh').fill('DAD-2026-050');
  for (const [cle, valeur] of [
    ['nom_complet', 'Awa Double'],
    ['poste', 'Juriste'],
    ['telephone', '+242 06 555 12 12'],
    ['numero_cnss', 'CNSS-9'],
    ['montant_attendu', '300000'],
    ['montant_verse', '0'],
  ])
    await page.getByTestId(`champ-${cle}`).fill(valeur);
  await page.getByTestId('champ-date_naissance').pressSequentially('03051990');
  await page.getByRole('button', { name: 'Annuler' }).last().click();
  await page.getByTestId('btn-enregistrer-quitter').dblclick();
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
  await expect(page.getByTestId('decompte-module1')).toContainText('4 éléments');
  // Confirmer la suppression.
  await page.getByRole('checkbox', { name: 'Sélectionner DAD-2026-050' }).check();
  await page.getByTestId('supprimer-selection-module1').click();
  await expect(page.getByTestId('modal-suppression')).toContainText(
    '« DAD-2026-050 (Awa Double) »',
  );
  await page.getByTestId('confirmer-suppression').dblclick();
  await expect(messageInfo(page)).toContainText('1 élément(s) supprimé(s) définitivement.');
  await page.getByTestId('nav-journal').click();
  await expect(page.getByTestId('ecran-journal').getByText('Fiche créée')).toHaveCount(1);
  await expect(page.getByTestId('ecran-journal').getByText('Fiches supprimées')).toHaveCount(1);
  await expect(page.getByTestId('ecran-journal').getByText('Exemples chargés')).toHaveCount(1);
});

test('choisir un salarié dans un contrat stocke son matricule et remplit son nom', async ({
  page,
}) => {
  await ouvrirAvecExemples(page, 'module2');
  await page.getByTestId('ajouter-module2').click();
  const matricule = page.getByTestId('champ-matricule_rh');
  await expect(page.locator('#suggestions-champ-matricule_rh option')).toHaveCount(3);
  await matricule.fill('DAD-2026-002 — Marc Exemple');
  await expect(matricule).toHaveValue('DAD-2026-002');
  await expect(page.getByTestId('champ-nom_complet')).toHaveValue('Marc Exemple');
});

test('verrouiller pendant une saisie la garde, rouverte après le déverrouillage', async ({
  page,
}) => {
  await ouvrirAvecExemples(page, 'module1');
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
  await page.getByRole('button', { name: 'Modifier' }).last().click();
  await page.getByTestId('champ-poste').fill('Poste en cours de saisie');
  await page.getByTestId('bouton-verrouiller').first().click();
  await expect(page.getByTestId('ecran-connexion')).toBeVisible();
  await deverrouiller(page, 'proprio', PIN_PROPRIETAIRE);
  await expect(page.getByTestId('formulaire-module1')).toBeVisible();
  await expect(page.getByTestId('champ-poste')).toHaveValue('Poste en cours de saisie');
  await expect(messageInfo(page)).toContainText('Saisie reprise après le verrouillage');
  // Toujours à enregistrer : quitter demande confirmation.
  await page.getByRole('button', { name: 'Annuler' }).last().click();
  await expect(page.getByTestId('modal-protection-saisie')).toBeVisible();
});

test('un brouillon repris le dit, et l’on peut repartir de zéro', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module3');
  await page.getByTestId('ajouter-module3').click();
  await page.getByTestId('champ-nom_complet').fill('Brouillon gardé');
  await page.getByRole('button', { name: 'Annuler' }).last().click();
  await page.getByTestId('btn-abandonner-saisie').click();
  await page.getByTestId('ajouter-module3').click();
  await expect(page.getByTestId('brouillon-restaure')).toContainText('Brouillon restauré');
  await expect(page.getByTestId('champ-nom_complet')).toHaveValue('Brouillon gardé');
  await page.getByTestId('brouillon-repartir').click();
  await expect(page.getByTestId('champ-nom_complet')).toHaveValue('');
  await expect(page.getByTestId('brouillon-restaure')).toHaveCount(0);
});
