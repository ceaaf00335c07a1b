// Documents de paie dans le vrai programme, fenêtre de 1200 px : bulletins de novembre en un seul
// fichier, livre de paie, dossier complet d'un salarié, puis 500 bulletins avec la barre de
// progression ; les fichiers écrits dans Documents sont relus par pdfinfo et pdftotext.
// Usage : node documents_paie_webdriver.mjs <exécutable tandik> <dossier dist> <dossier des captures>
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  attendre,
  chargerExemples,
  cliquer,
  creerProprietaire,
  piloterDansMaisonTemporaire,
  quandElement,
} from './pilote_webdriver.mjs';
import { pagesDuPdf, texteDuPdf } from './pdf_externe.mjs';

const [executable, , dossierCaptures] = process.argv.slice(2);

const choisir = `${quandElement}
  const [selecteur, valeur] = arguments;
  const fin = arguments[arguments.length - 1];
  quandElement(selecteur).then((liste) => {
    Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(liste, valeur);
    liste.dispatchEvent(new Event('change', { bubbles: true }));
    fin(liste.value);
  });`;

/** Message de l'espace qui contient `attendu`, attendu jusqu'à son arrivée. */
async function attendreMessage(session, attendu) {
  let message = '';
  for (let essai = 0; essai < 1200 && !message.includes(attendu); essai++) {
    message = await session.script(
      'arguments[arguments.length-1](document.querySelector(\'[data-testid="message-info-module"]\')?.textContent ?? "")',
    );
    if (!message.includes(attendu)) await new Promise((r) => setTimeout(r, 100));
  }
  assert.ok(message.includes(attendu), `message attendu : ${attendu} ; lu : ${message}`);
  return message;
}

async function capturer(session, nom) {
  mkdirSync(dossierCaptures, { recursive: true });
  // Deux images peintes : la boîte tout juste ouverte est à l'écran, pas seulement dans le DOM.
  await session.script(
    'const fin = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(() => fin(true)));',
  );
  writeFileSync(join(dossierCaptures, nom), Buffer.from(await session.capture(), 'base64'));
}

async function produire(session, action, periode) {
  await session.script(cliquer, [`[data-testid="${action}"]`]);
  await attendre(session, '[data-testid="dialogue-document-periode"]');
  assert.equal(
    await session.script(choisir, ['[data-testid="document-choix-periode"]', periode]),
    periode,
  );
}

/** 500 bulletins de janvier 2027 écrits d'un bloc dans la base de la page. */
const semer = `const fin = arguments[arguments.length - 1];
  (async () => {
    const [info] = await indexedDB.databases();
    const base = await new Promise((ok, ko) => {
      const d = indexedDB.open(info.name);
      d.onsuccess = () => ok(d.result);
      d.onerror = () => ko(d.error);
    });
    const t = base.transaction('paie_salaires', 'readwrite');
    for (let i = 0; i < 500; i++) {
      const instant = new Date(Date.UTC(2026, 0, 1) + i * 60000).toISOString();
      t.objectStore('paie_salaires').put({
        id: 'lot-' + i, op_uuid: 'op-lot-' + i, version_enregistrement: 1,
        cree_le: instant, modifie_le: instant, est_exemple: false, est_formation: false,
        numero_bulletin: 'LOT-' + String(i).padStart(5, '0'),
        matricule_rh: 'LOT-2027-' + String(i).padStart(4, '0'),
        nom_complet: 'Salarié ' + i, periode: 'Janvier 2027', date_paie: '28/01/2027',
        quantite: 1, prix_unitaire: 250000, montant_total: 250000, montant_verse: 250000,
        reste_a_payer: 0, mode_reglement: 'Virement bancaire', statut: 'Payé',
      });
    }
    await new Promise((ok, ko) => { t.oncomplete = ok; t.onerror = () => ko(t.error); });
    base.close();
    fin(true);
  })();`;

const { pilote, maison } = await piloterDansMaisonTemporaire('tandik-documents-paie-');

test('bulletins de novembre, livre de paie, dossier complet et 500 bulletins à 1200 px', async () => {
  const session = await pilote.ouvrirSession(executable);
  await session.taille(1200, 800);
  await creerProprietaire(session);
  await chargerExemples(session);
  const documents = join(maison, 'Documents', 'TANDIK Rodarev OD Aze');

  await session.script(cliquer, ['[data-testid="nav-module4"]']);
  await attendre(session, '[data-testid="liste-module4"] tr.ligne-fiche');
  await produire(session, 'document-bulletin-paie-a4-mois', '2026-11');
  await capturer(session, 'paie-choix-mois-1200.png');
  await session.script(cliquer, ['[data-testid="document-produire-pdf"]']);
  await attendreMessage(session, '3 bulletin(s) de Novembre 2026 en un seul PDF.');
  const lot = join(documents, 'Bulletins-de-paie-2026-11.pdf');
  assert.equal(pagesDuPdf(lot), 3);
  assert.match(texteDuPdf(lot), /BULLETIN DE PAIE — NOVEMBRE 2026/);

  await produire(session, 'document-etat-salaires-a4', '2026-11');
  await session.script(cliquer, ['[data-testid="document-produire-pdf"]']);
  await attendreMessage(session, 'Livre de paie de Novembre 2026 : 3 ligne(s).');
  assert.match(
    texteDuPdf(join(documents, 'Livre-de-paie-2026-11.pdf')),
    /TOTAL GÉNÉRAL \(3\)\s+.*974 000/,
  );

  await session.script(cliquer, ['[data-testid="nav-module1"]']);
  await attendre(session, '[data-testid="liste-module1"] tr.ligne-fiche');
  await session.script(
    `const fin = arguments[arguments.length - 1];
     const ligne = [...document.querySelectorAll('[data-testid="liste-module1"] tr.ligne-fiche')]
       .find((l) => l.textContent.includes('Aline Exemple'));
     [...ligne.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Ouvrir').click();
     fin(true);`,
  );
  await produire(session, 'document-dossier-complet-salarie-a4', '2026');
  await session.script(cliquer, ['[data-testid="document-produire-pdf"]']);
  await attendreMessage(session, 'Dossier complet (2026)');
  const dossier = texteDuPdf(join(documents, 'Dossier-complet-DAD-2026-001-2026.pdf'));
  assert.match(dossier, /DOSSIER COMPLET — ALINE EXEMPLE/);
  assert.match(dossier, /BUL-DAD-301/);

  await session.script(semer);
  await session.script('location.reload(); arguments[arguments.length - 1](true);');
  await attendre(session, '[data-testid="nav-module4"]');
  await session.script(cliquer, ['[data-testid="nav-module4"]']);
  await attendre(session, '[data-testid="liste-module4"] tr.ligne-fiche');
  await produire(session, 'document-bulletin-paie-a4-mois', '2027-01');
  const debut = Date.now();
  await session.script(cliquer, ['[data-testid="document-produire-pdf"]']);
  await attendre(session, '[data-testid="document-progression"]');
  await capturer(session, 'paie-progression-1200.png');
  // Étapes lues pendant le rendu : la page répond, le travailleur dessine les pages.
  const etapes = [];
  for (let fini = false; !fini;) {
    const texte = await session.script(
      `arguments[arguments.length - 1](
        document.querySelector('[data-testid="document-suivi"] p')?.textContent ?? 'fini')`,
    );
    const etape = texte.replace(/\d+ %/, '… %');
    if (etapes.at(-1)?.[0] !== etape) etapes.push([etape, Date.now() - debut]);
    fini = texte === 'fini';
    if (!fini) await new Promise((r) => setTimeout(r, 100));
  }
  await attendreMessage(session, '500 bulletin(s) de Janvier 2027 en un seul PDF.');
  const duree = Date.now() - debut;
  console.log(`500 bulletins dans la vraie fenêtre : ${(duree / 1000).toFixed(2)} s`);
  for (const [etape, t] of etapes) console.log(`  ${(t / 1000).toFixed(2)} s  ${etape}`);
  assert.equal(pagesDuPdf(join(documents, 'Bulletins-de-paie-2027-01.pdf')), 500);
  await session.fermer();
});
