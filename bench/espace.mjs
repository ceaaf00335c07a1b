// Mesures de l'espace module sur 30 000 bulletins de paie (module4), dans Chromium sans tête.
// Le client est construit dans un dossier temporaire puis servi sur 127.0.0.1 seulement.
// Lancement : node bench/espace.mjs (depuis la racine du dépôt).
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { lancerChromium } from './chromium.mjs';

const ici = dirname(fileURLToPath(import.meta.url));
const dossierClient = resolve(ici, '../client');
const requireClient = createRequire(join(dossierClient, 'package.json'));
const { build } = await import(requireClient.resolve('vite'));

const NOMBRE_FICHES = Number(process.argv[2] ?? 30_000);
const PIN = '482913';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
};

async function construire() {
  const dossier = mkdtempSync(join(tmpdir(), 'bench-espace-'));
  await build({
    root: dossierClient,
    logLevel: 'error',
    build: { outDir: dossier, emptyOutDir: true },
  });
  return dossier;
}

function servir(dossier) {
  const serveur = createServer((requete, reponse) => {
    const chemin = decodeURIComponent(new URL(requete.url, 'http://x').pathname);
    let fichier = normalize(join(dossier, chemin === '/' ? 'index.html' : chemin));
    if (!fichier.startsWith(dossier)) fichier = join(dossier, 'index.html');
    try {
      if (!statSync(fichier).isFile()) throw new Error('absent');
      reponse.writeHead(200, {
        'content-type': TYPES[extname(fichier)] ?? 'application/octet-stream',
      });
      reponse.end(readFileSync(fichier));
    } catch {
      reponse.writeHead(404);
      reponse.end();
    }
  });
  return new Promise((ok) => serveur.listen(0, '127.0.0.1', () => ok(serveur)));
}

/** 30 000 bulletins écrits directement dans la table, comme s'ils avaient été saisis. */
async function remplirModule4(page, nombre) {
  await page.evaluate(async (n) => {
    const [info] = await indexedDB.databases();
    const base = await new Promise((ok, ko) => {
      const d = indexedDB.open(info.name);
      d.onsuccess = () => ok(d.result);
      d.onerror = () => ko(d.error);
    });
    const periodes = ['Novembre 2026', 'Décembre 2026', 'Janvier 2027', '13e Mois / Prime'];
    const modes = ['Virement bancaire', 'MTN Mobile Money', 'Airtel Money', 'Espèces'];
    const statuts = ['Payé', 'Acompte versé', 'Validé', 'En attente'];
    const prenoms = ['Aline', 'Marc', 'Sophie', 'Éric', 'Fatou', 'Jean', 'Mireille', 'Yves'];
    const noms = ['Mabiala', 'Ngoma', 'Okemba', 'Loubaki', 'Massamba', 'Itoua', 'Bouanga'];
    const t = base.transaction('paie_salaires', 'readwrite');
    const store = t.objectStore('paie_salaires');
    const debut = Date.UTC(2026, 0, 1);
    for (let i = 0; i < n; i++) {
      const quantite = 1 + (i % 3);
      const prix = 150000 + ((i * 7919) % 350000);
      const verse = prix * quantite - ((i * 131) % 40000);
      const jour = new Date(debut + (i % 700) * 86400000);
      const dd = String(jour.getUTCDate()).padStart(2, '0');
      const mm = String(jour.getUTCMonth() + 1).padStart(2, '0');
      const instant = new Date(debut + i * 60000).toISOString();
      store.put({
        numero_bulletin: `PAI-2026-${String(i).padStart(5, '0')}`,
        date_paie: `${dd}/${mm}/${jour.getUTCFullYear()}`,
        matricule_rh: `DAD-2026-${String(i % 900).padStart(3, '0')}`,
        nom_complet: `${prenoms[i % prenoms.length]} ${noms[(i * 3) % noms.length]}`,
        periode: periodes[i % periodes.length],
        quantite,
        prix_unitaire: prix,
        montant_total: prix * quantite,
        montant_verse: verse,
        reste_a_payer: Math.max(0, prix * quantite - verse),
        mode_reglement: modes[i % modes.length],
        statut: statuts[i % statuts.length],
        observations: `Bulletin ${i} : primes et retenues du mois.`,
        id: crypto.randomUUID(),
        op_uuid: crypto.randomUUID(),
        version_enregistrement: 1,
        cree_le: instant,
        modifie_le: instant,
        est_exemple: false,
        est_formation: false,
      });
    }
    await new Promise((ok, ko) => {
      t.oncomplete = ok;
      t.onerror = () => ko(t.error);
    });
    base.close();
  }, nombre);
}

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
  await page.getByTestId('champ-identifiant').fill('bench');
  await page.getByTestId('champ-pin').fill(PIN);
  await page.getByTestId('bouton-creer-proprietaire').click();
  await page.getByTestId('accueil').waitFor();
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
