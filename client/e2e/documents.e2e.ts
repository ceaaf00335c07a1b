/** Documents depuis l'espace module : PDF, aperçu A4, impression, CSV et alignement des cellules. */
import { execFileSync } from 'node:child_process';
import { expect, test } from '@playwright/test';
import { construireHtmlImpression } from '../src/documents/htmlImpression';
import type { Structure } from '../src/noyau/structure';
import { creerProprietaire } from './outils';
import { messageInfo, ouvrirAvecExemples, ouvrirModule } from './espace-outils';
import { choisirCsv, importerCsv, telecharger, verifierPdf } from './documents-outils';

const PIEGE = '<img src=x onerror="parent.__piege=1">';

test('fiche et état en PDF dans les deux orientations', async ({ page }, testInfo) => {
  test.setTimeout(120_000);
  await ouvrirAvecExemples(page, 'module1');
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
  for (const orientation of ['portrait', 'landscape'] as const) {
    await page.getByTestId(`orientation-fiche-${orientation}`).click();
    const { chemin, nom } = await telecharger(page, testInfo, () =>
      page.getByTestId('pdf-module1').click(),
    );
    expect(nom).toMatch(/^Dossier-DAD-2026-00[1-3]\.pdf$/);
    const texte = verifierPdf(chemin);
    expect(texte).toContain('DOSSIER SALARIÉ');
    expect(texte).toContain('Mon Entreprise');
    expect(texte).toMatch(/Page 1 sur \d/);
    await expect(messageInfo(page)).toContainText(
      orientation === 'portrait' ? '(Portrait (A4 vertical))' : '(Paysage (A4 horizontal))',
    );
    const info = execFileSync('pdfinfo', [chemin], { encoding: 'utf8' });
    expect(info).toMatch(orientation === 'portrait' ? /595\.28 x 841\.89/ : /841\.89 x 595\.28/);
  }
  await page.getByRole('button', { name: 'Retour à la liste' }).click();
  await page.getByRole('checkbox', { name: 'Tout sélectionner' }).check();
  const { chemin, nom } = await telecharger(page, testInfo, () =>
    page.getByRole('button', { name: 'Exporter PDF sélection' }).click(),
  );
  expect(nom).toMatch(/^Salaries-liste-\d{4}-\d{2}-\d{2}\.pdf$/);
  const texte = verifierPdf(chemin);
  expect(texte).toContain('DOSSIERS SALARIÉS ET EFFECTIF — SÉLECTION');
  expect(texte).toContain('TOTAL (3)');

  const vierge = await telecharger(page, testInfo, () =>
    page.getByTestId('fiche-vierge-module1').click(),
  );
  expect(vierge.nom).toBe('Salaries-fiche-vierge.pdf');
  expect(verifierPdf(vierge.chemin)).toContain('FICHE DE SAISIE VIERGE');
});

test('aperçu de 17 bulletins en portrait : deux pages, totaux sur la seconde ; impression isolée', async ({
  page,
}) => {
  await creerProprietaire(page);
  await ouvrirModule(page, 'module4');
  const lignes = Array.from(
    { length: 17 },
    (_, i) =>
      `BP-${String(i + 1).padStart(2, '0')};01/12/2026;RH-${i};"${i === 0 ? PIEGE.replace(/"/g, '""') : `Salarié ${i}`}";2;100 000;150000;Payé`,
  );
  await importerCsv(
    page,
    'module4',
    'paie.csv',
    `\uFEFFnumero_bulletin;date_paie;matricule_rh;nom_complet;quantite;prix_unitaire;montant_verse;statut\r\n${lignes.join('\r\n')}`,
  );
  await expect(messageInfo(page)).toContainText('17 ligne(s) importée(s) depuis le fichier CSV.');
  await page.getByTestId('orientation-liste-portrait').click();
  await page.getByTestId('apercu-module4').click();
  const visionneuse = page.getByTestId('visualiseur-a4-interne');
  await expect(visionneuse).toHaveAttribute('data-pdf-source', 'a4-proportionnel');
  await expect(page.getByTestId('apercu-feuille-a4')).toHaveAttribute(
    'data-orientation',
    'portrait',
  );
  await expect(page.getByTestId('doc-page-ind')).toHaveText('Page 1 / 2');
  await expect(page.locator('.a4-table tbody tr')).toHaveCount(16);
  await expect(page.locator('.a4-totaux')).toHaveCount(0);
  await expect(page.getByTestId('doc-page-prec')).toBeDisabled();
  await page.getByTestId('doc-page-suiv').click();
  await expect(page.getByTestId('doc-page-ind')).toHaveText('Page 2 / 2');
  await expect(page.locator('.a4-totaux')).toContainText('TOTAL (17)');
  await expect(page.locator('.a4-totaux')).toContainText('3 400 000 FCFA');
  // Le texte piégé (première ligne importée, donc la plus ancienne) s'affiche tel quel.
  await expect(page.getByTestId('apercu-feuille-a4')).toContainText(PIEGE);

  // Zoom : bornes et mode manuel.
  for (let i = 0; i < 12; i++) await page.getByTestId('doc-zoom-plus').click();
  await expect(page.getByTestId('doc-zoom-pct')).toHaveText('200 %');
  for (let i = 0; i < 20; i++) await page.getByTestId('doc-zoom-moins').click();
  await expect(page.getByTestId('doc-zoom-pct')).toHaveText('20 %');

  // Paysage depuis la page 2 : retour en page 1 sur 2 (10 lignes par page).
  await page.getByTestId('orientation-apercu-landscape').click();
  await expect(page.getByTestId('doc-page-ind')).toHaveText('Page 1 / 2');
  await expect(page.getByTestId('apercu-feuille-a4')).toHaveAttribute(
    'data-orientation',
    'landscape',
  );

  // Impression : cadre caché isolé, valeurs échappées, boîte d'impression demandée.
  await page.evaluate(() => {
    const w = window as unknown as { __impressions: number; __cadres: HTMLIFrameElement[] };
    w.__impressions = 0;
    w.__cadres = [];
    new MutationObserver((mutations) => {
      for (const m of mutations)
        for (const n of m.addedNodes)
          if (n instanceof HTMLIFrameElement) {
            w.__cadres.push(n);
            if (n.contentWindow) n.contentWindow.print = () => void w.__impressions++;
          }
    }).observe(document.body, { childList: true });
  });
  await page.getByTestId('apercu-imprimer').click();
  await expect
    .poll(() => page.evaluate(() => (window as unknown as { __impressions: number }).__impressions))
    .toBe(1);
  const cadre = await page.evaluate(() => {
    const c = (window as unknown as { __cadres: HTMLIFrameElement[] }).__cadres[0];
    const doc = c.contentDocument!;
    return {
      sandbox: c.getAttribute('sandbox'),
      texte: doc.body.innerText,
      images: doc.querySelectorAll('img').length,
      hote: 'tandikHote' in (c.contentWindow as object),
      piege: (window as unknown as { __piege?: number }).__piege ?? null,
    };
  });
  expect(cadre.sandbox).not.toContain('allow-scripts');
  expect(cadre.texte).toContain(PIEGE);
  expect(cadre.images).toBe(0);
  expect(cadre.hote).toBe(false);
  expect(cadre.piege).toBeNull();
  await expect(messageInfo(page)).toContainText(
    "Aperçu d'impression A4 envoyé vers l'imprimante. (Paysage (A4 horizontal))",
  );
  await page.keyboard.press('Escape');
  await expect(page.getByTestId('visualiseur-a4-interne')).toHaveCount(0);
});

test('export CSV d’un module puis import dans la liste vide d’un autre', async ({
  page,
}, testInfo) => {
  await ouvrirAvecExemples(page, 'module1');
  const { chemin, nom } = await telecharger(page, testInfo, () =>
    page.getByTestId('csv-export-module1').click(),
  );
  expect(nom).toMatch(/^Salaries-liste-\d{4}-\d\d-\d\d\.csv$/);
  await expect(messageInfo(page)).toContainText('3 ligne(s) CSV exportée(s).');
  const lues = JSON.parse(
    execFileSync(
      'python3',
      [
        '-c',
        "import csv,json,sys;print(json.dumps(list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=';'))))",
        chemin,
      ],
      { encoding: 'utf8' },
    ),
  ) as string[][];
  expect(lues).toHaveLength(4);
  expect(lues[0][0]).toBe('Matricule RH');

  // Liste du module 3 vidée de ses exemples, puis import du fichier du module 1.
  await ouvrirModule(page, 'module3');
  await page.getByRole('checkbox', { name: 'Tout sélectionner' }).check();
  await page.getByTestId('supprimer-selection-module3').click();
  await page.getByTestId('confirmer-suppression').click();
  await expect(page.getByText('Aucun élément enregistré dans')).toBeVisible();
  await expect(await choisirCsv(page, 'module3', chemin)).toContainText(
    '3 nouvelles, 0 mise à jour',
  );
  await page.getByTestId('confirmer-import').click();
  await expect(messageInfo(page)).toContainText('3 ligne(s) importée(s) depuis le fichier CSV.');
  await expect(page.getByTestId('decompte-module3')).toHaveText(/^3 éléments/);
  await expect(page.getByTestId('liste-module3')).toContainText(lues[3][0]);
});

test('alignement d’une colonne : tableau, aperçu et compteur', async ({ page }) => {
  await ouvrirAvecExemples(page, 'module1');
  await page.getByTestId('alignement-cellules-module1').click();
  await expect(page.getByTestId('align-cible-label')).toHaveText('Ligne 1 · Matricule RH');
  await page.getByRole('button', { name: 'Nom du salarié', exact: true }).click();
  await expect(page.getByTestId('align-cible-label')).toHaveText('En-tête · Nom du salarié');
  await expect(page.getByTestId('align-portee-colonne')).toHaveAttribute('aria-pressed', 'true');
  await page.getByTestId('align-h-right').click();
  await expect(page.getByTestId('alignement-cellules-module1')).toHaveText('Alignement (1)');
  const cellules = page.locator('[data-cell-key$="::nom_complet"]');
  await expect(cellules).toHaveCount(3);
  for (const c of await cellules.all()) await expect(c).toHaveAttribute('data-align-h', 'right');
  await page.getByTestId('align-pad-compact').click();
  await expect(cellules.first()).toHaveAttribute('data-align-pad', 'compact');
  await page.getByTestId('apercu-module1').click();
  const entete = page.locator('.a4-table th').nth(1);
  await expect(entete).toHaveText('Nom du salarié');
  await expect(entete).toHaveCSS('text-align', 'right');
  await page.getByTestId('fermer-apercu').click();
  await page.reload();
  await page
    .getByTestId('nav-module1')
    .click()
    .catch(() => undefined);
});

test('impression HTML de plusieurs pages : chaque page porte son numéro et le vrai total', async ({
  page,
}, testInfo) => {
  const lignes = Array.from({ length: 90 }, (_, i) => [`Ligne ${i + 1}`, 'x']);
  await page.setContent(
    construireHtmlImpression({
      titre: 'Liste longue',
      dateDocument: '14/12/2026',
      structure: { nomOrganisme: 'Essai' } as Structure,
      orientation: 'portrait',
      entetes: ['Nom', 'Valeur'],
      lignes,
      signable: true,
    }),
  );
  const chemin = testInfo.outputPath('impression.pdf');
  await page.pdf({ path: chemin, preferCSSPageSize: true });
  const pages = Number(
    /Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [chemin], { encoding: 'utf8' }))?.[1],
  );
  expect(pages).toBeGreaterThan(1);
  const texte = execFileSync('pdftotext', [chemin, '-'], { encoding: 'utf8' });
  for (let n = 1; n <= pages; n++) expect(texte).toContain(`Page ${n} / ${pages}`);
  expect(texte).not.toContain(`Page 1 / 1`);
});
