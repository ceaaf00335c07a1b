// Documents dans le vrai programme : un état PDF rendu (pdfmake chargé à la demande) puis écrit
// par la commande de l'hôte dans Documents, relu par qpdf et pdffonts.
// Usage : node documents_webdriver.mjs <exécutable tandik>
import { existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  attendre,
  cliquer,
  ouvrirAvecExemples,
  piloterDansMaisonTemporaire,
} from './pilote_webdriver.mjs';
import { verifierPdf } from './pdf_externe.mjs';

const [executable] = process.argv.slice(2);
const TAB = '\uE004';
const ECHAP = '\uE00C';

/**
 * La visionneuse, ouverte au clavier, est un dialogue modal de WebKitGTK : Tab n'atteint jamais
 * l'écran de derrière, Échap la ferme et le focus revient au bouton « Aperçu ».
 */
async function verifierDialogueModal(session) {
  const ouvreur = '[data-testid="apercu-module4"]';
  await session.script(
    'const b = document.querySelector(arguments[0]); b.focus(); b.click(); arguments[arguments.length - 1](true);',
    [ouvreur],
  );
  await attendre(session, '[data-testid="apercu-feuille-a4"]');
  const etat = `const d = document.querySelector('[data-testid="visualiseur-a4-interne"]');
    const a = document.activeElement;
    arguments[arguments.length - 1]({
      modal: !!d && d.matches(':modal'),
      derriere: !!d && a !== null && a !== document.body && !d.contains(a),
      ouvreur: a === document.querySelector(arguments[0]),
    });`;
  assert.equal((await session.script(etat, [ouvreur])).modal, true);
  for (let i = 0; i < 25; i++) {
    await session.appuyer(TAB);
    assert.equal((await session.script(etat, [ouvreur])).derriere, false, `Tab n° ${i + 1}`);
  }
  await session.appuyer(ECHAP);
  for (let essai = 0; essai < 100; essai++) {
    const e = await session.script(etat, [ouvreur]);
    if (!e.modal && e.ouvreur) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail('Échap n’a pas fermé la visionneuse ou le focus n’est pas revenu au bouton Aperçu');
}
const { pilote, maison } = await piloterDansMaisonTemporaire('tandik-documents-');

test("l'état PDF d'un module est écrit dans Documents par l'hôte", async () => {
  const session = await pilote.ouvrirSession(executable);
  await ouvrirAvecExemples(session, 'module4');
  await verifierDialogueModal(session);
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
  assert.match(verifierPdf(chemin), /TOTAL \(3\)/);
  await session.fermer();
});
