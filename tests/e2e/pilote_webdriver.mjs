// Client WebDriver minimal : WebKitWebDriver lance le programme et pilote sa vue web.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { after } from 'node:test';

// `erreurs` : descripteur où vont les erreurs du pilote, du programme et de ses processus web
// (les comptes rendus du moteur qu'un banc lit) ; ignorées sinon.
export async function demarrerPilote(environnement, erreurs = 'ignore') {
  const port = 4400 + (process.pid % 500);
  const base = `http://127.0.0.1:${port}`;
  const processus = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    env: environnement,
    stdio: ['ignore', 'ignore', erreurs],
  });

  async function requete(methode, chemin, corps) {
    const reponse = await fetch(base + chemin, {
      method: methode,
      headers: { 'Content-Type': 'application/json' },
      body: corps === undefined ? undefined : JSON.stringify(corps),
    });
    const json = await reponse.json();
    if (!reponse.ok) throw new Error(`${methode} ${chemin} : ${JSON.stringify(json.value)}`);
    return json.value;
  }

  for (let essai = 0; ; essai++) {
    try {
      await fetch(`${base}/status`);
      break;
    } catch {
      if (essai === 100) throw new Error('WebKitWebDriver ne répond pas');
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  return {
    arreter: () => processus.kill(),
    // Lance l'exécutable et attend que le client se soit monté dans #root. `adresse` : page à
    // ouvrir dans un navigateur du même moteur (MiniBrowser), le programme portant la sienne.
    async ouvrirSession(executable, adresse) {
      const { sessionId } = await requete('POST', '/session', {
        capabilities: {
          alwaysMatch: {
            'webkitgtk:browserOptions': { binary: executable, args: ['--automation'] },
          },
        },
      });
      const session = {
        script: (code, args = []) =>
          requete('POST', `/session/${sessionId}/execute/async`, { script: code, args }),
        url: () => requete('GET', `/session/${sessionId}/url`),
        // Les scripts suivants s'exécutent dans ce cadre (élément rendu par un script), puis
        // de nouveau dans le document principal.
        entrerCadre: (element) => requete('POST', `/session/${sessionId}/frame`, { id: element }),
        sortirCadre: () => requete('POST', `/session/${sessionId}/frame/parent`, {}),
        // Une touche pressée puis relâchée au clavier, comme l'utilisateur (Tab, Échap…).
        appuyer: (touche) =>
          requete('POST', `/session/${sessionId}/actions`, {
            actions: [
              {
                type: 'key',
                id: 'clavier',
                actions: [
                  { type: 'keyDown', value: touche },
                  { type: 'keyUp', value: touche },
                ],
              },
            ],
          }),
        // Taille de la fenêtre du programme, en pixels CSS.
        taille: (width, height) =>
          requete('POST', `/session/${sessionId}/window/rect`, { width, height }),
        // Capture PNG de la vue web, en Base64.
        capture: () => requete('GET', `/session/${sessionId}/screenshot`),
        // Délai des scripts de page (30 s par défaut), pour les mesures longues.
        delaiScripts: (ms) => requete('POST', `/session/${sessionId}/timeouts`, { script: ms }),
        fermer: () => requete('DELETE', `/session/${sessionId}`),
      };
      if (adresse) await requete('POST', `/session/${sessionId}/url`, { url: adresse });
      for (let essai = 0; essai < 100; essai++) {
        const pret = await session.script(
          'arguments[arguments.length-1](document.readyState === "complete" && !!document.getElementById("root")?.firstChild)',
        );
        if (pret) return session;
        await new Promise((r) => setTimeout(r, 100));
      }
      throw new Error("La page du client ne s'est pas chargée");
    },
  };
}

// Début de script de page : `quandElement(selecteur, condition)` attend dans la page que
// l'élément soit posé (et remplisse la condition) avant de le rendre. Aucun geste ne cherche
// ainsi un élément que le rendu n'a pas encore posé ; le délai des scripts du pilote le borne.
export const quandElement = `const quandElement = (selecteur, condition = () => true) =>
  new Promise((resoudre) => {
    const essayer = () => {
      const element = document.querySelector(selecteur);
      if (element && condition(element)) resoudre(element);
      else setTimeout(essayer, 50);
    };
    essayer();
  });`;

// Gestes dans la page : saisie comme au clavier (événement input), clic, attente d'un élément.
export const saisir = `${quandElement}
  const [selecteur, valeur] = arguments;
  const fin = arguments[arguments.length - 1];
  quandElement(selecteur).then((champ) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, valeur);
    champ.dispatchEvent(new Event('input', { bubbles: true }));
    fin(champ.value);
  });`;
export const cliquer = `${quandElement}
  const fin = arguments[arguments.length - 1];
  quandElement(arguments[0]).then((element) => {
    element.click();
    fin(true);
  });`;

export async function attendre(session, selecteur, essais = 600) {
  for (let essai = 0; essai < essais; essai++) {
    const present = await session.script(
      'arguments[arguments.length - 1](!!document.querySelector(arguments[0]))',
      [selecteur],
    );
    if (present) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${selecteur} n'est pas apparu`);
}

/**
 * Pilote d'un programme logé dans un dossier personnel temporaire (données et Documents compris),
 * effacé à la fin des tests : rien ne touche aux dossiers de l'utilisateur.
 */
export async function piloterDansMaisonTemporaire(prefixe) {
  const maison = mkdtempSync(join(tmpdir(), prefixe));
  const environnement = { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, 'donnees') };
  for (const nom of ['USERPROFILE', 'LOCALAPPDATA', 'XDG_CONFIG_HOME', 'XDG_DOCUMENTS_DIR'])
    delete environnement[nom];
  const pilote = await demarrerPilote(environnement);
  after(() => {
    pilote.arreter();
    rmSync(maison, { recursive: true, force: true });
  });
  return { pilote, maison };
}

export const PIN_PROPRIETAIRE = '482913';

/** Premier démarrage : le Propriétaire « proprio » est créé avec son code PIN. */
export async function creerProprietaire(session) {
  await attendre(session, '[data-testid="champ-pin"]');
  await session.script(saisir, ['[data-testid="champ-identifiant"]', 'proprio']);
  assert.equal(
    await session.script(saisir, ['[data-testid="champ-pin"]', PIN_PROPRIETAIRE]),
    PIN_PROPRIETAIRE,
  );
  await session.script(cliquer, ['[data-testid="bouton-creer-proprietaire"]']);
}

/** Exemples chargés depuis l'accueil : ils sont écrits quand le bouton qui les propose a disparu. */
export async function chargerExemples(session) {
  await attendre(session, '[data-testid="charger-exemples-accueil"]');
  await session.script(cliquer, ['[data-testid="charger-exemples-accueil"]']);
  await attendre(
    session,
    '[data-testid="accueil"]:not(:has([data-testid="charger-exemples-accueil"]))',
  );
}

/** Premier démarrage, exemples chargés, puis le module ouvert sur sa liste. */
export async function ouvrirAvecExemples(session, moduleId) {
  await creerProprietaire(session);
  await chargerExemples(session);
  await session.script(cliquer, [`[data-testid="nav-${moduleId}"]`]);
  await attendre(session, `[data-testid="liste-${moduleId}"] tr.ligne-fiche`);
}
