/** Gestes communs des tests de documents : fichiers téléchargés relus par les outils du système. */
import { execFileSync } from 'node:child_process';
import { expect, type Page, type TestInfo } from '@playwright/test';

/** Déclenche l'action, attend le téléchargement et le garde dans le dossier du test. */
export async function telecharger(
  page: Page,
  testInfo: TestInfo,
  action: () => Promise<void>,
): Promise<{ chemin: string; nom: string }> {
  const attente = page.waitForEvent('download');
  await action();
  const fichier = await attente;
  const chemin = testInfo.outputPath(fichier.suggestedFilename());
  await fichier.saveAs(chemin);
  return { chemin, nom: fichier.suggestedFilename() };
}

/** Nombre de pages d'un PDF, lu par pdfinfo. */
export const pagesPdf = (chemin: string) =>
  Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [chemin], { encoding: 'utf8' }))?.[1]);

/** Enregistre le document de l'aperçu ouvert et rend le texte de son PDF. */
export async function enregistrerApercu(page: Page, testInfo: TestInfo, nomAttendu: RegExp) {
  const { chemin, nom } = await telecharger(page, testInfo, () =>
    page.getByTestId('apercu-telecharger-pdf').click(),
  );
  expect(nom).toMatch(nomAttendu);
  return { texte: verifierPdf(chemin), chemin };
}

/** Contrôles externes d'un PDF : structure, polices intégrées, texte ; rend son texte. */
export function verifierPdf(chemin: string): string {
  expect(execFileSync('qpdf', ['--check', chemin], { encoding: 'utf8' })).toMatch(
    /No syntax or stream encoding errors/,
  );
  const polices = execFileSync('pdffonts', [chemin], { encoding: 'utf8' })
    .split('\n')
    .slice(2)
    .filter(Boolean);
  expect(polices.length).toBeGreaterThan(0);
  for (const ligne of polices) expect(ligne).toMatch(/Roboto.*TrueType.*\byes\b/);
  // Un lot de centaines de pages dépasse le tampon par défaut d'un processus fils.
  return execFileSync('pdftotext', ['-layout', chemin, '-'], {
    encoding: 'utf8',
    maxBuffer: 64 * 1024 * 1024,
  });
}

/** Fichier CSV (chemin, ou nom et contenu) choisi dans le sélecteur de l'import ; rend l'aperçu. */
export async function choisirCsv(page: Page, moduleId: string, fichier: string | [string, string]) {
  await page
    .getByTestId(`csv-fichier-${moduleId}`)
    .setInputFiles(
      typeof fichier === 'string'
        ? fichier
        : { name: fichier[0], mimeType: 'text/csv', buffer: Buffer.from(fichier[1], 'utf8') },
    );
  const apercu = page.getByTestId('apercu-import');
  await expect(apercu).toBeVisible();
  return apercu;
}

/** Import confirmé dès l'aperçu. */
export async function importerCsv(page: Page, moduleId: string, nom: string, contenu: string) {
  await choisirCsv(page, moduleId, [nom, contenu]);
  await page.getByTestId('confirmer-import').click();
}
