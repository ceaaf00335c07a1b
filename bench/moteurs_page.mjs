// Moteurs où tournent les mêmes scripts de page (voir scripts_page.mjs) : WebKitGTK sous
// WebKitWebDriver (le programme ou MiniBrowser) et Chromium sans tête. `texteScript(nom)` donne
// le texte du script nommé ; `executer(nom, args)` le lance et rend sa valeur, ou lève son erreur.
import { mkdtempSync, openSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { lancerChromium } from './chromium.mjs';
import { ENVIRONNEMENT_COLLECTES, tasApresCollecteComplete } from './collectes_jsc.mjs';
import { scriptPage, verifier } from './scripts_page.mjs';
import { demarrerPilote } from '../tests/e2e/pilote_webdriver.mjs';

/**
 * Programme (`adresse` absente) ou MiniBrowser sur `adresse`, logé dans un dossier personnel
 * temporaire effacé à la fermeture : la base de la page part vide et ne touche à rien d'autre.
 * Le moteur rend compte de ses collectes : `tasMo()` donne le tas de la page après une collecte
 * complète.
 */
export async function ouvrirWebKit({ nom, prefixe, binaire, adresse, texteScript }) {
  const maison = mkdtempSync(join(tmpdir(), prefixe));
  const fichierErreurs = join(maison, 'erreurs.log');
  const pilote = await demarrerPilote(
    {
      ...process.env,
      ...ENVIRONNEMENT_COLLECTES,
      HOME: maison,
      XDG_DATA_HOME: join(maison, 'donnees'),
    },
    openSync(fichierErreurs, 'w'),
  );
  const session = await pilote.ouvrirSession(binaire, adresse);
  await session.delaiScripts(600_000);
  return {
    nom,
    session,
    tasMo: () =>
      tasApresCollecteComplete((corps) => session.script(scriptPage('', corps)), fichierErreurs),
    executer: async (script, args = []) =>
      verifier(script, await session.script(texteScript(script), args)),
    fermer: async () => {
      await session.fermer();
      pilote.arreter();
      rmSync(maison, { recursive: true, force: true });
    },
  };
}

/** Chromium sur le client servi à `adresse` ; le rappel de WebDriver y devient une promesse. */
export async function ouvrirChromium({ nom, adresse, texteScript }) {
  const navigateur = await lancerChromium();
  const page = await navigateur.newPage({ viewport: { width: 1200, height: 800 } });
  await page.goto(adresse);
  return {
    nom,
    page,
    async executer(script, args = []) {
      const code = `new Promise((rendre) => (function () { ${texteScript(script)} }).apply(null, [...${JSON.stringify(args)}, rendre]))`;
      return verifier(script, await page.evaluate(code));
    },
    fermer: () => navigateur.close(),
  };
}
