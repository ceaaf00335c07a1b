/** Documents de paie : bulletin, bulletins d'un mois en un fichier, livre de paie, dossier complet. */
import { readFileSync } from 'node:fs';
import { expect, test, type Page } from '@playwright/test';
import { creerProprietaire } from './outils';
import { messageInfo, ouvrirAvecExemples, ouvrirModule, semerBulletins } from './espace-outils';
import { importerCsv, pagesPdf, telecharger, verifierPdf } from './documents-outils';

/** « 1 234 567 FCFA » (espaces fines ou insécables comprises) → 1234567. */
const montant = (texte: string) => Number(texte.replace(/[^\d]/g, ''));

async function choisirPeriode(page: Page, action: string, valeur: string) {
  await page.getByTestId(action).click();
  await expect(page.getByTestId('dialogue-document-periode')).toBeVisible();
  await page.getByTestId('document-choix-periode').selectOption(valeur);
}

test('novembre : bulletins en un fichier, livre de paie égal aux chiffres clés, dossier complet', async ({
  page,
}, testInfo) => {
  test.setTimeout(120_000);
  await ouvrirAvecExemples(page, 'module4');
  // Un bulletin de prime (période illisible) payé en novembre et un bulletin de décembre.
  await importerCsv(
    page,
    'module4',
    'paie.csv',
    '\uFEFFnumero_bulletin;date_paie;matricule_rh;nom_complet;periode;quantite;prix_unitaire;montant_verse;montant_total;statut\r\n' +
      'BUL-PRIME-1;28/11/2026;DAD-2026-002;Marc Exemple;13e Mois / Prime;1;50000;50000;50000;Payé\r\n' +
      'BUL-DEC-1;28/12/2026;DAD-2026-001;Aline Exemple;Décembre 2026;1;392000;0;392000;Validé',
  );
  await expect(messageInfo(page)).toContainText('2 ligne(s) importée(s)');

  await choisirPeriode(page, 'document-bulletin-paie-a4-mois', '2026-11');
  const lot = await telecharger(page, testInfo, () =>
    page.getByTestId('document-produire-pdf').click(),
  );
  expect(lot.nom).toBe('Bulletins-de-paie-2026-11.pdf');
  expect(pagesPdf(lot.chemin)).toBe(3);
  const texteLot = verifierPdf(lot.chemin);
  const ordre = ['BUL-DAD-301', 'BUL-DAD-302', 'BUL-DAD-303'].map((r) => texteLot.indexOf(r));
  expect(ordre.every((p, i) => p >= 0 && (i === 0 || p > ordre[i - 1]))).toBe(true);
  expect(texteLot).toContain('BULLETIN DE PAIE — NOVEMBRE 2026');
  expect(texteLot).toContain('Assistante Logistique');
  expect(texteLot).not.toContain('BUL-DEC-1');
  await expect(messageInfo(page)).toContainText('3 bulletin(s) de Novembre 2026 en un seul PDF.');
  await expect(messageInfo(page)).toContainText('Période illisible, non incluse : BUL-PRIME-1.');

  // Chiffres clés de la liste filtrée sur le mois.
  await page.getByTestId('recherche-module4').fill('Novembre 2026');
  await expect(page.getByTestId('decompte-module4')).toContainText('3');
  const chiffres = page.getByTestId('chiffre-cle');
  const totalAVerser = montant(await chiffres.filter({ hasText: 'Total à verser' }).innerText());
  const totalReste = montant(await chiffres.filter({ hasText: 'Total reste à payer' }).innerText());

  await choisirPeriode(page, 'document-etat-salaires-a4', '2026-11');
  const livre = await telecharger(page, testInfo, () =>
    page.getByTestId('document-produire-pdf').click(),
  );
  expect(livre.nom).toBe('Livre-de-paie-2026-11.pdf');
  const texteLivre = verifierPdf(livre.chemin);
  expect(texteLivre).toContain('LIVRE DE PAIE — NOVEMBRE 2026');
  expect(texteLivre).toMatch(/Total page 1 \(3\)/);
  const general = /TOTAL GÉNÉRAL \(3\)(.*)/.exec(texteLivre)?.[1] ?? '';
  const totaux = general
    .split(/FCFA/)
    .map(montant)
    .filter((n) => n > 0);
  // Colonnes : net mensuel, total à verser, montant versé, reste à payer.
  expect(totaux[1]).toBe(totalAVerser);
  expect(totaux[3]).toBe(totalReste);

  await choisirPeriode(page, 'document-etat-salaires-a4', '2026-11');
  const csv = await telecharger(page, testInfo, () =>
    page.getByTestId('document-produire-csv').click(),
  );
  expect(csv.nom).toBe('Livre-de-paie-2026-11.csv');
  const lignes = readFileSync(csv.chemin, 'utf8')
    .replace(/^\uFEFF/, '')
    .split('\r\n');
  const cellules = lignes.map((l) => l.split(';'));
  const colonne = cellules[0].indexOf('Total à verser');
  const somme = cellules.slice(1, -1).reduce((t, l) => t + Number(l[colonne]), 0);
  expect(cellules.at(-1)?.[0]).toBe('TOTAL (3)');
  expect(Number(cellules.at(-1)?.[colonne])).toBe(somme);
  expect(somme).toBe(totalAVerser);

  // Bulletin seul : mise en page officielle dans l'aperçu A4.
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).first().click();
  await page.getByTestId('document-bulletin-paie-a4').click();
  await expect(page.getByTestId('apercu-encadre')).toContainText('Poste occupé');
  await expect(page.getByTestId('apercu-feuille-a4')).toContainText('Rubrique de paie');
  await page.keyboard.press('Escape');

  // Dossier complet d'Aline : ses sections, ses bulletins de l'année choisie.
  await ouvrirModule(page, 'module1');
  await page
    .getByRole('row', { name: /Aline Exemple/ })
    .getByRole('button', { name: 'Ouvrir' })
    .click();
  await choisirPeriode(page, 'document-dossier-complet-salarie-a4', '2026');
  const dossier = await telecharger(page, testInfo, () =>
    page.getByTestId('document-produire-pdf').click(),
  );
  expect(dossier.nom).toBe('Dossier-complet-DAD-2026-001-2026.pdf');
  const texteDossier = verifierPdf(dossier.chemin);
  for (const section of [
    'DOSSIER COMPLET — ALINE EXEMPLE',
    'CONTRATS',
    'CONGÉS',
    'PAIE, PRIMES ET ACOMPTES — 2026',
  ])
    expect(texteDossier).toContain(section);
  expect(texteDossier).toContain('BUL-DAD-301');
  expect(texteDossier).toContain('BUL-DEC-1');
  expect(texteDossier).not.toContain('BUL-DAD-302');
});

test('500 bulletins du mois : progression, « Annuler » qui arrête, puis le fichier entier', async ({
  page,
}, testInfo) => {
  test.setTimeout(180_000);
  await creerProprietaire(page);
  await semerBulletins(page, 500, { matricules: true, periode: 'Janvier 2027' });
  await page.reload();
  await ouvrirModule(page, 'module4');

  await choisirPeriode(page, 'document-bulletin-paie-a4-mois', '2027-01');
  await page.getByTestId('document-produire-pdf').click();
  await expect(page.getByTestId('document-progression')).toBeVisible();
  await page.getByTestId('document-annuler').click();
  await expect(page.getByTestId('document-statut')).toHaveText('Création du PDF annulée.');

  const lot = await telecharger(page, testInfo, () =>
    page.getByTestId('document-produire-pdf').click(),
  );
  expect(lot.nom).toBe('Bulletins-de-paie-2027-01.pdf');
  expect(pagesPdf(lot.chemin)).toBe(500);
  const texte = verifierPdf(lot.chemin);
  expect(texte.indexOf('BP-00000')).toBeLessThan(texte.indexOf('BP-00499'));
});
