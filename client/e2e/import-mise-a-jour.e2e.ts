/** Réimport d'un export : l'aperçu annonce ce qui change, seule la fiche modifiée est réécrite. */
import { readFileSync, writeFileSync } from 'node:fs';
import { expect, test } from '@playwright/test';
import { lireBase } from './outils';
import { messageInfo, ouvrirAvecExemples } from './espace-outils';
import { choisirCsv, telecharger } from './documents-outils';

const versions = (fiches: Record<string, unknown>[]) =>
  Object.fromEntries(fiches.map((f) => [f.id, f.version_enregistrement]));

test('export CSV, un salaire changé, réimport : une mise à jour, rien d’autre', async ({
  page,
}, testInfo) => {
  await ouvrirAvecExemples(page, 'module1');
  const { chemin } = await telecharger(page, testInfo, () =>
    page.getByTestId('csv-export-module1').click(),
  );
  const avant = await lireBase(page, 'dossiers_salaries');

  // Réimport tel quel : rien à écrire, la boîte ne propose que de fermer.
  const apercu = await choisirCsv(page, 'module1', chemin);
  await expect(page.getByTestId('resume-import')).toHaveText(
    '0 nouvelle, 0 mise à jour, 3 inchangées.',
  );
  await expect(page.getByTestId('confirmer-import')).toHaveCount(0);
  await page.getByTestId('annuler-import').click();
  await expect(apercu).toHaveCount(0);
  await expect(messageInfo(page)).toContainText(
    'Import CSV : 0 nouvelle, 0 mise à jour, 3 inchangées ; aucune fiche écrite.',
  );
  expect(await lireBase(page, 'dossiers_salaries')).toEqual(avant);

  // Le salaire d'Aline passe de 420 000 à 450 000 dans le fichier.
  const lignes = readFileSync(chemin, 'utf8').split('\r\n');
  const aline = lignes.findIndex((l) => l.startsWith('DAD-2026-001;'));
  expect(lignes[aline]).toContain(';420000;');
  lignes[aline] = lignes[aline].replace(';420000;', ';450000;');
  const modifie = testInfo.outputPath('salaries-modifie.csv');
  writeFileSync(modifie, lignes.join('\r\n'));

  await choisirCsv(page, 'module1', modifie);
  await expect(page.getByTestId('resume-import')).toHaveText(
    '0 nouvelle, 1 mise à jour, 2 inchangées.',
  );
  await page.getByTestId('confirmer-import').click();
  await expect(messageInfo(page)).toContainText('1 ligne(s) importée(s) depuis le fichier CSV.');

  const apres = await lireBase(page, 'dossiers_salaries');
  expect(versions(apres.fiches)).toEqual({ ...versions(avant.fiches), 'ex-module1-1': 2 });
  expect(apres.fiches.find((f) => f.id === 'ex-module1-1')).toMatchObject({
    montant_attendu: 450000,
    reste_a_payer: 400000,
    est_exemple: false,
  });
  // Une seule entrée de plus au journal (lu dans l'ordre de ses identifiants, pas du temps).
  expect(apres.journal).toHaveLength(avant.journal.length + 1);
  expect(apres.journal.filter((a) => a === 'MODIFICATION')).toHaveLength(1);
  await expect(page.getByTestId('liste-module1')).toContainText(/400\s000/);
});
