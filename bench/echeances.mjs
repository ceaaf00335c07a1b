// Carte « Échéances » du tableau de bord sur 30 000 bulletins, 3 000 salariés et leurs 3 000
// contrats : d'abord dans Chromium sans tête (client construit dans un dossier temporaire, servi
// sur 127.0.0.1), puis, quand un exécutable est donné, dans la vraie fenêtre WebKitGTK.
// Usage : xvfb-run -a node bench/echeances.mjs [build/tandik]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import {
  attendre,
  creerProprietaire as creerDansLaFenetre,
  demarrerPilote,
} from '../tests/e2e/pilote_webdriver.mjs';
import { ecrireBulletins } from './bulletins.mjs';
import { ouvrirClientChromium } from './client.mjs';
import { ecrireSalariesEtContrats } from './salaries.mjs';

const BULLETINS = 30_000;
const SALARIES = 3_000;
const TOURS = 5;
const PIN = '482913';
const NOMBRE = '^\\d+$';

/**
 * Fonction de page : clic sur un test id, puis durée jusqu'à la première image peinte où
 * l'élément attendu porte le texte voulu (les allers-retours du pilote n'y comptent pas).
 */
async function mesurerGeste(idGeste, selecteur, motif) {
  const voulu = new RegExp(motif);
  const visible = () => {
    const element = document.querySelector(selecteur);
    return element !== null && voulu.test((element.textContent ?? '').trim());
  };
  const debut = performance.now();
  document.querySelector(`[data-testid="${idGeste}"]`).click();
  while (!visible()) {
    if (performance.now() - debut > 120_000) throw new Error(`Jamais visible : ${selecteur}`);
    await new Promise((ok) => setTimeout(ok, 0));
  }
  await new Promise((ok) => requestAnimationFrame(() => ok()));
  return performance.now() - debut;
}

/** Fonction de page : clic puis attente, sans mesure (retour sur une liste de module). */
async function allerA(idGeste, selecteur) {
  document.querySelector(`[data-testid="${idGeste}"]`).click();
  while (!document.querySelector(selecteur)) await new Promise((ok) => setTimeout(ok, 20));
}

const CARTE_CHIFFREE = ['[data-testid="nombre-echeances"]', NOMBRE];
const TABLEAU_PEINT = ['[data-testid="kpi-total-fiches"] .indicateur-valeur', '\\d'];
const LISTE_PEINTE = ['[data-testid="liste-echeances"] .groupe-echeances', ''];
const ELEMENTS = `[...document.querySelectorAll('[data-testid="liste-echeances"] .groupe-echeances')]
  .map((g) => [...g.querySelectorAll('.groupe-echeances-titre span')].map((s) => s.textContent).join(' : '))
  .join(' ; ')`;

/**
 * Tours de mesure, quel que soit le navigateur : `geste(fonction, ...arguments)` exécute une
 * fonction de page et rend son résultat.
 */
async function mesurer(geste) {
  const visites = [];
  const planchers = [];
  const ouvertures = [];
  for (let tour = 0; tour < TOURS; tour++) {
    // Plancher : le même trajet jusqu'au tableau de bord peint avec ses compteurs.
    await geste(allerA, 'nav-module1', '[data-testid="recherche-module1"]');
    planchers.push(await geste(mesurerGeste, 'nav-accueil', ...TABLEAU_PEINT));
    await geste(allerA, 'nav-module1', '[data-testid="recherche-module1"]');
    visites.push(await geste(mesurerGeste, 'nav-accueil', ...CARTE_CHIFFREE));
    ouvertures.push(await geste(mesurerGeste, 'carte-echeances', ...LISTE_PEINTE));
  }
  const mediane = (valeurs) => valeurs.sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];
  return { visite: mediane(visites), plancher: mediane(planchers), ouverture: mediane(ouvertures) };
}

function afficher(titre, mesures, nombre, genres) {
  const ms = (v) => `${v.toFixed(0)} ms`;
  console.log(`\n${titre}`);
  if (mesures.demarrage) {
    const d = mesures.demarrage;
    console.log(
      `  démarrage : carte chiffrée ${ms(d.carte - d.tableau)} après le tableau de bord, ${ms(d.carte - d.compteurs)} après ses compteurs (tables en mémoire)`,
    );
  }
  console.log(
    `  visite du tableau de bord → carte chiffrée (médiane de ${TOURS}) : ${ms(mesures.visite)} (plancher : tableau de bord peint avec ses compteurs ${ms(mesures.plancher)})`,
  );
  console.log(
    `  clic sur la carte → liste peinte (médiane de ${TOURS})           : ${ms(mesures.ouverture)}`,
  );
  console.log(`  ${nombre} éléments dus : ${genres}`);
}

// Au démarrage, dans la page : instants où paraissent le tableau de bord, ses compteurs et la carte.
function observerDemarrage() {
  const instants = {};
  Object.assign(window, { instantsDemarrage: instants });
  const texte = (id) => document.querySelector(`[data-testid="${id}"]`)?.textContent?.trim() ?? '';
  new MutationObserver(() => {
    const maintenant = performance.now();
    if (!instants.tableau && document.querySelector('[data-testid="accueil"]'))
      instants.tableau = maintenant;
    if (!instants.compteurs && /^\d+$/.test(texte('kpi-total-fiches').replace(/\D+/, '')))
      instants.compteurs = maintenant;
    if (!instants.carte && /^\d+$/.test(texte('nombre-echeances'))) instants.carte = maintenant;
  }).observe(document, { childList: true, subtree: true, characterData: true });
}

async function dansChromium() {
  const { page, fermer } = await ouvrirClientChromium(PIN);
  try {
    await page.evaluate(ecrireBulletins, BULLETINS);
    await page.evaluate(ecrireSalariesEtContrats, SALARIES);
    await page.addInitScript(observerDemarrage);
    await page.reload();
    await page.waitForFunction(() => window.instantsDemarrage?.carte, null, { timeout: 120_000 });
    const demarrage = await page.evaluate(() => window.instantsDemarrage);
    const mesures = await mesurer((fonction, ...args) =>
      page.evaluate(`(${fonction})(...${JSON.stringify(args)})`),
    );
    afficher(
      'Chromium sans tête (1280 × 800)',
      { ...mesures, demarrage },
      await page.getByTestId('nombre-echeances').textContent(),
      await page.evaluate(ELEMENTS),
    );
  } finally {
    await fermer();
  }
}

async function dansLaVraieFenetre(executable) {
  const maison = mkdtempSync(join(tmpdir(), 'tandik-bench-echeances-'));
  const pilote = await demarrerPilote({ ...process.env, HOME: maison });
  try {
    const session = await pilote.ouvrirSession(executable);
    await creerDansLaFenetre(session);
    await attendre(session, '[data-testid="accueil"]');
    // Le délai des scripts WebDriver borne chaque appel : le résultat revient par le rappel.
    const geste = (fonction, ...args) =>
      session.script(
        `const fin = arguments[arguments.length - 1];
        (${fonction})(...Array.prototype.slice.call(arguments, 0, -1)).then(fin, (e) => fin(String(e)));`,
        args,
      );
    await geste(ecrireBulletins, BULLETINS);
    await geste(ecrireSalariesEtContrats, SALARIES);
    await session.script('location.reload(); arguments[arguments.length - 1](true);');
    await attendre(session, '[data-testid="accueil"]');
    const mesures = await mesurer(geste);
    const texte = (code) => session.script(`arguments[arguments.length - 1](${code});`);
    afficher(
      'Vraie fenêtre WebKitGTK (1200 × 800)',
      mesures,
      await texte('document.querySelector(\'[data-testid="nombre-echeances"]\').textContent'),
      await texte(ELEMENTS),
    );
    await session.fermer();
  } finally {
    pilote.arreter();
    rmSync(maison, { recursive: true, force: true });
  }
}

await dansChromium();
if (process.argv[2]) await dansLaVraieFenetre(resolve(process.argv[2]));
