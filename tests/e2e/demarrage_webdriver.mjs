// Premier démarrage dans le vrai programme : création du Propriétaire, tableau de bord,
// fermeture, relance et déverrouillage par le code PIN.
// Usage : node demarrage_webdriver.mjs <exécutable tandik>
import { test } from 'node:test';
import {
  attendre,
  cliquer,
  creerProprietaire,
  PIN_PROPRIETAIRE,
  piloterDansMaisonTemporaire,
  saisir,
} from './pilote_webdriver.mjs';

const [executable] = process.argv.slice(2);
const { pilote } = await piloterDansMaisonTemporaire('tandik-demarrage-');

test('création du Propriétaire puis déverrouillage après relance du programme', async () => {
  let session = await pilote.ouvrirSession(executable);
  await creerProprietaire(session);
  await attendre(session, '[data-testid="accueil"]');
  await session.fermer();

  session = await pilote.ouvrirSession(executable);
  await attendre(session, '[data-testid="ecran-connexion"]');
  await session.script(saisir, ['[data-testid="login-pin"]', PIN_PROPRIETAIRE]);
  await session.script(cliquer, ['[data-testid="bouton-deverrouiller"]']);
  await attendre(session, '[data-testid="accueil"]');
  await session.fermer();
});
