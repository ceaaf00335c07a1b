// Mesures des documents dans Chromium sans tête : état PDF de 1 000 et 5 000 bulletins (construction
// et rendu jusqu'au fichier reçu), ouverture de l'aperçu A4 sur 1 000 bulletins.
// Lancement : node bench/documents.mjs (depuis la racine du dépôt).
import { rmSync, statSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { ouvrirModule4, remplirModule4 } from './bulletins.mjs';
import { lancerChromium } from './chromium.mjs';
import { construire, creerProprietaire, servir } from './client.mjs';

const PIN = '482913';
const DELAI_MAX = { timeout: 300_000 };

/** Toute la liste sélectionnée puis « Exporter PDF sélection », jusqu'au fichier téléchargé. */
async function exporterListe(page) {
  await page.getByRole('checkbox', { name: 'Tout sélectionner' }).check();
  const debut = performance.now();
  const [telechargement] = await Promise.all([
    page.waitForEvent('download', DELAI_MAX),
    page.getByTestId('pdf-selection-module4').click(),
  ]);
  const chemin = join(tmpdir(), `bench-documents-${Date.now()}.pdf`);
  await telechargement.saveAs(chemin);
  const duree = performance.now() - debut;
  const taille = statSync(chemin).size;
  rmSync(chemin, { force: true });
  await page.getByRole('checkbox', { name: 'Tout sélectionner' }).uncheck();
  return { duree, taille };
}

async function ouvrirApercu(page) {
  const debut = performance.now();
  await page.getByTestId('apercu-module4').click();
  await page.getByTestId('apercu-feuille-a4').waitFor(DELAI_MAX);
  await page.getByTestId('doc-page-ind').waitFor(DELAI_MAX);
  const duree = performance.now() - debut;
  const pages = await page.getByTestId('doc-page-ind').textContent();
  await page.getByTestId('fermer-apercu').click();
  return { duree, pages };
}

const dossier = await construire();
const serveur = await servir(dossier);
const navigateur = await lancerChromium();
try {
  const page = await navigateur.newPage({
    viewport: { width: 1280, height: 800 },
    acceptDownloads: true,
  });
  await page.goto(`http://127.0.0.1:${serveur.address().port}/`);
  await creerProprietaire(page, PIN);
  await remplirModule4(page, 1000);
  await ouvrirModule4(page);

  const premier = await exporterListe(page);
  // Machine partagée : trois mesures, la meilleure et la médiane.
  const milles = [];
  for (let i = 0; i < 3; i++) milles.push((await exporterListe(page)).duree);
  milles.sort((a, b) => a - b);
  const apercu = await ouvrirApercu(page);

  await remplirModule4(page, 4000);
  await ouvrirModule4(page);
  const cinqMille = await exporterListe(page);

  const s = (v) => `${(v / 1000).toFixed(2)} s`;
  const mo = (v) => `${(v / 1048576).toFixed(1)} Mio`;
  console.log('\nDocuments, état des bulletins de paie en paysage (Chromium sans tête)');
  // Sur une machine partagée, la charge explique les écarts d'une mesure à l'autre.
  console.log(`  charge moyenne de la machine (1 min) : ${loadavg()[0].toFixed(1)}`);
  console.log(
    `  PDF 1 000 lignes, premier (chargement de pdfmake compris) : ${s(premier.duree)} (${mo(premier.taille)})`,
  );
  console.log(
    `  PDF 1 000 lignes, suivants (meilleur / médiane sur 3)     : ${s(milles[0])} / ${s(milles[1])} (objectif < 2 s)`,
  );
  console.log(
    `  PDF 5 000 lignes                                          : ${s(cinqMille.duree)} (${mo(cinqMille.taille)})`,
  );
  console.log(
    `  aperçu A4 ouvert sur 1 000 lignes                         : ${s(apercu.duree)} (${apercu.pages})`,
  );
} finally {
  await navigateur.close();
  serveur.close();
  rmSync(dossier, { recursive: true, force: true });
}
