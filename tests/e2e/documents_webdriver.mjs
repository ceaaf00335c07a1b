// Documents dans le vrai programme : un état PDF rendu (pdfmake chargé à la demande) puis écrit
// par la commande de l'hôte dans Documents, relu par qpdf et pdffonts.
// Usage : node documents_webdriver.mjs <exécutable tandik>
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  attendre,
  cliquer,
  creerProprietaire,
  piloterDansMaisonTemporaire,
} from './pilote_webdriver.mjs';

const [executable] = process.argv.slice(2);
const { pilote, maison } = await piloterDansMaisonTemporaire('tandik-documents-');

test("l'état PDF d'un module est écrit dans Documents par l'hôte", async () => {
  const session = await pilote.ouvrirSession(executable);
  await creerProprietaire(session);
  await attendre(session, '[data-testid="charger-exemples-accueil"]');
  await session.script(cliquer, ['[data-testid="charger-exemples-accueil"]']);
  // Les exemples sont écrits quand le bouton qui les propose a disparu.
  await attendre(
    session,
    '[data-testid="accueil"]:not(:has([data-testid="charger-exemples-accueil"]))',
  );
  await session.script(cliquer, ['[data-testid="nav-module4"]']);
  await attendre(session, '[data-testid="liste-module4"] tr.ligne-fiche');
  await session.script(cliquer, ['[data-testid="apercu-module4"]']);
  await attendre(session, '[data-testid="apercu-feuille-a4"]');
  await session.script(cliquer, ['[data-testid="apercu-telecharger-pdf"]']);
  let message = '';
  for (let essai = 0; essai < 600 && !message; essai++) {
    message = await session.script(
      'arguments[arguments.length-1](document.querySelector(\'[data-testid="message-info-module"]\')?.textContent ?? "")',
    );
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.match(
    message,
    /Fichier enregistré dans : .*Paie-liste-\d{4}-\d{2}-\d{2}\.pdf \(Paysage \(A4 horizontal\)\)/,
  );
  const dossier = join(maison, 'Documents', 'TANDIK Rodarev OD Aze');
  const [fichier] = readdirSync(dossier);
  const chemin = join(dossier, fichier);
  assert.ok(existsSync(chemin));
  assert.match(
    execFileSync('qpdf', ['--check', chemin], { encoding: 'utf8' }),
    /No syntax or stream encoding errors/,
  );
  assert.match(execFileSync('pdffonts', [chemin], { encoding: 'utf8' }), /Roboto.*TrueType.*yes/);
  assert.match(
    execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' }),
    /TOTAL \(3\)/,
  );
  await session.fermer();
});
