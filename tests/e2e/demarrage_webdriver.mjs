// Premier démarrage dans le vrai programme : création du Propriétaire, tableau de bord,
// fermeture, relance et déverrouillage par le code PIN.
// Usage : node demarrage_webdriver.mjs <exécutable tandik>
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test, after } from 'node:test';
import { attendre, cliquer, demarrerPilote, saisir } from './pilote_webdriver.mjs';

const [executable] = process.argv.slice(2);
const maison = mkdtempSync(join(tmpdir(), 'tandik-demarrage-'));
const pilote = await demarrerPilote({ ...process.env, HOME: maison });
after(() => {
  pilote.arreter();
  rmSync(maison, { recursive: true, force: true });
});

test('création du Propriétaire puis déverrouillage après relance du programme', async () => {
  let session = await pilote.ouvrirSession(executable);
  await attendre(session, '[data-testid="champ-pin"]');
  await session.script(saisir, ['[data-testid="champ-identifiant"]', 'proprio']);
  assert.equal(await session.script(saisir, ['[data-testid="champ-pin"]', '482913']), '482913');
  await session.script(cliquer, ['[data-testid="bouton-creer-proprietaire"]']);
  await attendre(session, '[data-testid="accueil"]');
  await session.fermer();

  session = await pilote.ouvrirSession(executable);
  await attendre(session, '[data-testid="ecran-connexion"]');
  await session.script(saisir, ['[data-testid="login-pin"]', '482913']);
  await session.script(cliquer, ['[data-testid="bouton-deverrouiller"]']);
  await attendre(session, '[data-testid="accueil"]');
  await session.fermer();
});
