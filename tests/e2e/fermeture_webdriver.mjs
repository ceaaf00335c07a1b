// Fermer la fenêtre du vrai programme pendant une saisie : la page pose sa question d'abord,
// rien n'est perdu si l'on reste ; sans saisie, la fenêtre se ferme sans rien demander.
// Usage : node fermeture_webdriver.mjs <exécutable tandik>
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  attendre,
  cliquer,
  creerProprietaire,
  piloterDansMaisonTemporaire,
  quandElement,
  saisir,
} from './pilote_webdriver.mjs';

const [executable] = process.argv.slice(2);
const { pilote } = await piloterDansMaisonTemporaire('tandik-fermeture-');

// La croix de la barre de titre : le message X11 qu'enverrait le gestionnaire de fenêtres.
const demanderFermeture = () =>
  execFileSync('python3', [
    join(dirname(fileURLToPath(import.meta.url)), 'fermer_fenetre.py'),
    'TANDIK Rodarev OD Aze',
  ]);

const lire = `${quandElement}
  const fin = arguments[arguments.length - 1];
  quandElement(arguments[0]).then((champ) => fin(champ.value));`;
const question = '[data-testid="modal-protection-nav"]';

/**
 * Demande la fermeture jusqu'à voir la question. Sur une machine chargée, un message X envoyé
 * de l'extérieur peut se perdre : l'utilisateur, lui, cliquerait de nouveau sur la croix.
 */
async function fermerJusquaQuestion(session) {
  for (let demande = 1; ; demande++) {
    demanderFermeture();
    try {
      return await attendre(session, question, 40);
    } catch (erreur) {
      if (demande === 5) throw erreur;
    }
  }
}

/** Vrai quand la page ne répond plus : la fenêtre, donc le programme, s'est fermée. */
async function fenetreFermee(session) {
  for (let essai = 0; essai < 50; essai++) {
    try {
      await session.script('arguments[arguments.length - 1](true)');
    } catch {
      return true;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return false;
}

test('fermer la fenêtre pendant une saisie demande d’abord, sinon ferme', async () => {
  let session = await pilote.ouvrirSession(executable);
  await creerProprietaire(session);
  await attendre(session, '[data-testid="acces-module1"]');
  await session.script(cliquer, ['[data-testid="acces-module1"]']);
  await attendre(session, '[data-testid="ajouter-module1"]');
  await session.script(cliquer, ['[data-testid="ajouter-module1"]']);
  await attendre(session, '[data-testid="champ-nom_complet"]');
  await session.script(saisir, ['[data-testid="champ-nom_complet"]', 'Awa Ngoma']);

  await fermerJusquaQuestion(session);
  await session.script(cliquer, [`${question} .primaire`]);
  assert.equal(await session.script(lire, ['[data-testid="champ-nom_complet"]']), 'Awa Ngoma');

  await fermerJusquaQuestion(session);
  // Le clic ferme la fenêtre : le script n'a pas toujours le temps de répondre.
  await session.script(cliquer, [`${question} .destructif`]).catch(() => undefined);
  assert.equal(await fenetreFermee(session), true);
  await session.fermer().catch(() => undefined);

  // Sans saisie en cours, la fenêtre se ferme tout de suite.
  session = await pilote.ouvrirSession(executable);
  await attendre(session, '[data-testid="ecran-connexion"]');
  demanderFermeture();
  assert.equal(await fenetreFermee(session), true);
  await session.fermer().catch(() => undefined);
});
