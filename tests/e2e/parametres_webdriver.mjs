// Paramètres dans le vrai programme : un logo importé (réduit par la vue web), puis une sauvegarde
// chiffrée par la Web Crypto de WebKitGTK, écrite dans Documents par l'hôte et relue par Python.
// Usage : node parametres_webdriver.mjs <exécutable tandik>
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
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

const SCRIPT_PYTHON = join(
  dirname(fileURLToPath(import.meta.url)),
  '../../client/tests/sauvegarde/sauvegarde_externe.py',
);
const [executable] = process.argv.slice(2);
const { pilote, maison } = await piloterDansMaisonTemporaire('tandik-parametres-');

// Une image de 1 600 × 800 dessinée dans la page, choisie dans le sélecteur du logo.
const importerLogo = `${quandElement}
  const toile = document.createElement('canvas');
  toile.width = 1600;
  toile.height = 800;
  toile.getContext('2d').fillRect(0, 0, 800, 800);
  toile.toBlob((blob) => {
    const transfert = new DataTransfer();
    transfert.items.add(new File([blob], 'logo.png', { type: 'image/png' }));
    quandElement('[data-testid="import-logo"]').then((champ) => {
      champ.files = transfert.files;
      champ.dispatchEvent(new Event('change', { bubbles: true }));
      arguments[arguments.length - 1](true);
    });
  }, 'image/png');`;

const texteDe = (selecteur) =>
  `arguments[arguments.length-1](document.querySelector('${selecteur}')?.textContent ?? '')`;

test('logo réduit et sauvegarde chiffrée écrite par l’hôte, relue par Python', async () => {
  const session = await pilote.ouvrirSession(executable);
  await creerProprietaire(session);
  await attendre(session, '[data-testid="bouton-parametres"]');
  await session.script(cliquer, ['[data-testid="bouton-parametres"]']);
  await attendre(session, '[data-testid="ecran-parametres"]');

  await session.script(importerLogo);
  // L'aperçu est lu une fois posé et son image décodée, jamais avant.
  const largeur = await session.script(
    `${quandElement}
     const fin = arguments[arguments.length - 1];
     quandElement('[data-testid="apercu-logo"]', (image) => image.complete && image.naturalWidth > 0)
       .then((image) => fin(image.naturalWidth));`,
  );
  assert.equal(largeur, 1000);

  await session.script(cliquer, ['[data-testid="btn-exporter-sauvegarde"]']);
  await attendre(session, '[data-testid="input-phrase-sauvegarde"]');
  await session.script(saisir, ['[data-testid="input-phrase-sauvegarde"]', 'phrase-webkit']);
  await session.script(saisir, [
    '[data-testid="input-phrase-sauvegarde-confirmation"]',
    'phrase-webkit',
  ]);
  await session.script(cliquer, ['[data-testid="confirmer-sauvegarde"]']);
  let message = '';
  for (let essai = 0; essai < 600 && !message.includes('Sauvegarde'); essai++) {
    message = await session.script(texteDe('[data-testid="message-parametres"]'));
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.match(message, /Sauvegarde chiffrée AES-256-GCM créée\. Fichier enregistré dans : /);

  const dossier = join(maison, 'Documents', 'TANDIK Rodarev OD Aze');
  const [fichier] = readdirSync(dossier);
  assert.match(fichier, /^dad-sauvegarde-\d+\.tandik\.json$/);
  const clair = JSON.parse(
    execFileSync(
      'python3',
      [SCRIPT_PYTHON, 'dechiffrer', join(dossier, fichier), 'phrase-webkit'],
      {
        encoding: 'utf8',
      },
    ),
  );
  assert.equal(clair.structure.afficherLogo, true);
  assert.match(clair.structure.logoDataUrl, /^data:image\/png;base64,/);
  await session.fermer();
});
