// Bulletins d'un mois en un seul PDF dans Chromium sans tête : premier document de la séance puis
// suivants, 100 et 500 bulletins, du clic au fichier reçu ; mémoire de la page avant et après.
// Lancement : node bench/bulletins_mois.mjs (depuis la racine du dépôt). La vraie fenêtre
// (WebKitGTK) est mesurée par tests/e2e/documents_paie_webdriver.mjs.
import { loadavg } from 'node:os';
import { ouvrirModule4, remplirModule4 } from './bulletins.mjs';
import { lancerChromium } from './chromium.mjs';
import { construire, creerProprietaire, servir } from './client.mjs';

const PIN = '482913';
const DELAI_MAX = { timeout: 300_000 };
// remplirModule4 fait tourner quatre périodes : une fiche sur quatre est de novembre 2026.
const NOVEMBRE = '2026-11';

/** Tas JavaScript de la page après un ramasse-miettes complet, en octets. */
async function memoire(cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  return (await cdp.send('Runtime.getHeapUsage')).usedSize;
}

/** Du clic sur « Créer le PDF » au fichier reçu. */
async function lotDuMois(page) {
  await page.getByTestId('document-bulletin-paie-a4-mois').click();
  await page.getByTestId('document-choix-periode').selectOption(NOVEMBRE);
  const debut = performance.now();
  const [telechargement] = await Promise.all([
    page.waitForEvent('download', DELAI_MAX),
    page.getByTestId('document-produire-pdf').click(),
  ]);
  await telechargement.path();
  const duree = performance.now() - debut;
  await telechargement.delete();
  await page.getByTestId('dialogue-document-periode').waitFor({ state: 'detached' });
  return duree;
}

const dossier = await construire();
const serveur = await servir(dossier);
const navigateur = await lancerChromium();
const s = (v) => `${(v / 1000).toFixed(2)} s`;
const mo = (v) => `${(v / 1048576).toFixed(1)} Mio`;
try {
  const page = await navigateur.newPage({
    viewport: { width: 1280, height: 800 },
    acceptDownloads: true,
  });
  const cdp = await page.context().newCDPSession(page);
  await page.goto(`http://127.0.0.1:${serveur.address().port}/`);
  await creerProprietaire(page, PIN);
  const resultats = [];
  for (const [total, bulletins] of [
    [400, 100],
    [1600, 500],
  ]) {
    await remplirModule4(page, total);
    await ouvrirModule4(page);
    const avant = await memoire(cdp);
    const premier = await lotDuMois(page);
    const suivants = [];
    for (let i = 0; i < 3; i++) suivants.push(await lotDuMois(page));
    suivants.sort((a, b) => a - b);
    const apres = await memoire(cdp);
    resultats.push({ bulletins, premier, suivants, avant, apres });
  }
  console.log(
    `\nBulletins du mois en un PDF (Chromium sans tête, charge ${loadavg()[0].toFixed(1)})`,
  );
  for (const r of resultats) {
    console.log(
      `  ${r.bulletins} bulletins : premier de la séance ${s(r.premier)}, suivants ` +
        `${r.suivants.map(s).join(' / ')} ; tas de la page ${mo(r.avant)} avant, ${mo(r.apres)} après`,
    );
  }
} finally {
  await navigateur.close();
  serveur.close();
}
