// Mesures de l'espace module sur 30 000 bulletins de paie (module4), dans Chromium sans tête.
// Le client est construit dans un dossier temporaire puis servi sur 127.0.0.1 seulement.
// Lancement : node bench/espace.mjs (depuis la racine du dépôt).
import { rmSync } from 'node:fs';
import { remplirModule4 } from './bulletins.mjs';
import { lancerChromium } from './chromium.mjs';
import { construire, creerProprietaire, servir } from './client.mjs';

const NOMBRE_FICHES = Number(process.argv[2] ?? 30_000);
const PIN = '482913';

const DELAI_MAX = { timeout: 120_000 };

/** Durée d'un geste jusqu'à ce que son effet soit visible, aller-retour du pilote compris. */
async function chronometrer(geste, effet) {
  const debut = performance.now();
  await geste();
  await effet();
  return performance.now() - debut;
}

async function mesurer(page) {
  const table = page.getByTestId('liste-module4');
  const lignes = table.locator('tbody tr.ligne-fiche');
  const decompte = page.getByTestId('decompte-module4');
  const recherche = page.getByTestId('recherche-module4');
  const mesures = {};

  mesures.ouverture = await chronometrer(
    () => page.getByTestId('nav-module4').click(),
    () => lignes.first().waitFor(DELAI_MAX),
  );
  mesures.lignesDessinees = await lignes.count();

  // Chaque frappe change le décompte : l'effet est visible quand il diffère du précédent.
  const frapper = async (texte) => {
    const avant = await decompte.textContent();
    return chronometrer(
      () => recherche.fill(texte),
      () =>
        page.waitForFunction(
          (t) => document.querySelector('[data-testid="decompte-module4"]')?.textContent !== t,
          avant,
          DELAI_MAX,
        ),
    );
  };
  const total = await decompte.textContent();
  mesures.premiereFrappe = await frapper('bulletin 1');
  mesures.deuxiemeFrappe = await frapper('bulletin 12');
  mesures.resultatsRecherche = await decompte.textContent();
  await recherche.fill('');
  await page.waitForFunction(
    (t) => document.querySelector('[data-testid="decompte-module4"]')?.textContent === t,
    total,
    DELAI_MAX,
  );

  mesures.triMontant = await chronometrer(
    () => table.getByRole('button', { name: 'Total à verser' }).click(),
    () => table.getByRole('columnheader', { name: 'Total à verser [A-Z]' }).waitFor(DELAI_MAX),
  );
  mesures.triDate = await chronometrer(
    () => table.getByRole('button', { name: 'Date paiement' }).click(),
    () => table.getByRole('columnheader', { name: 'Date paiement [A-Z]' }).waitFor(DELAI_MAX),
  );
  return mesures;
}

const dossier = await construire();
const serveur = await servir(dossier);
const navigateur = await lancerChromium();
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(`http://127.0.0.1:${serveur.address().port}/`);
  await creerProprietaire(page, PIN);
  await remplirModule4(page, NOMBRE_FICHES);
  await page.reload();
  await page.getByTestId('accueil').waitFor();

  const mesures = await mesurer(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');

  const ms = (v) => `${v.toFixed(0)} ms`;
  console.log(
    `\nEspace module, ${NOMBRE_FICHES} bulletins de paie (Chromium sans tête, 1280 × 800)`,
  );
  console.log(
    `  ouverture → premières lignes peintes : ${ms(mesures.ouverture)} (${mesures.lignesDessinees} lignes dans le DOM)`,
  );
  console.log(`  frappe dans la recherche (1re, index construit) : ${ms(mesures.premiereFrappe)}`);
  console.log(
    `  frappe dans la recherche (suivante)             : ${ms(mesures.deuxiemeFrappe)} (${mesures.resultatsRecherche})`,
  );
  console.log(`  clic de tri (montant)                          : ${ms(mesures.triMontant)}`);
  console.log(`  clic de tri (date, année d'abord)              : ${ms(mesures.triDate)}`);
  console.log(
    `  tas JS de la page après ramasse-miettes        : ${(usedSize / 1048576).toFixed(1)} Mio`,
  );
} finally {
  await navigateur.close();
  serveur.close();
  rmSync(dossier, { recursive: true, force: true });
}
