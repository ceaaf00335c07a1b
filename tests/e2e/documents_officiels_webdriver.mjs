// Documents officiels dans le vrai programme : attestation, registre du personnel et certificat
// (date de sortie demandée) écrits dans Documents par l'hôte, relus par qpdf, pdffonts et
// pdftotext ; l'émission des titres de travail inscrite au journal.
// Usage : node documents_officiels_webdriver.mjs <exécutable tandik> <dossier dist> <dossier des captures>
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  attendre,
  cliquer,
  chargerExemples,
  creerProprietaire,
  piloterDansMaisonTemporaire,
  saisir,
} from './pilote_webdriver.mjs';
import { verifierPdf } from './pdf_externe.mjs';

const [executable, , dossierCaptures] = process.argv.slice(2);
const { pilote, maison } = await piloterDansMaisonTemporaire('tandik-officiels-');
const documents = join(maison, 'Documents', 'TANDIK Rodarev OD Aze');

async function capturer(session, nom) {
  if (!dossierCaptures) return;
  mkdirSync(dossierCaptures, { recursive: true });
  // La capture montre la dernière image peinte : on attend que l'état lu soit peint.
  await session.script(
    'const fin = arguments[arguments.length - 1]; requestAnimationFrame(() => requestAnimationFrame(() => fin(true)));',
  );
  writeFileSync(
    join(dossierCaptures, `${nom}.png`),
    Buffer.from(await session.capture(), 'base64'),
  );
}

/** Texte de la ligne de message du module quand il contient ce motif. */
async function attendreMessage(session, motif) {
  let message = '';
  for (let essai = 0; essai < 600; essai++) {
    message = await session.script(
      'arguments[arguments.length-1](document.querySelector(\'[data-testid="message-info-module"]\')?.textContent ?? "")',
    );
    if (motif.test(message)) return message;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`message attendu ${motif}, lu « ${message} »`);
}

/** Enregistre le document de l'aperçu ouvert ; rend le texte du PDF écrit par l'hôte. */
async function enregistrerApercu(session, nomFichier) {
  await session.script(cliquer, ['[data-testid="apercu-telecharger-pdf"]']);
  await attendreMessage(session, new RegExp(`Fichier enregistré dans : .*${nomFichier}`));
  const chemin = join(documents, nomFichier);
  assert.ok(existsSync(chemin), chemin);
  const texte = verifierPdf(chemin);
  await session.script(cliquer, ['[data-testid="fermer-apercu"]']);
  return texte;
}

/** Liste du module à l'écran : le menu, puis « Retour à la liste » si une fiche y est ouverte. */
async function allerALaListe(session, moduleId) {
  await session.script(cliquer, [`[data-testid="nav-${moduleId}"]`]);
  await session.script(
    `[...document.querySelectorAll('button')]
      .find((b) => b.textContent.trim() === 'Retour à la liste')
      ?.click();
    arguments[arguments.length - 1](true);`,
  );
  await attendre(session, `[data-testid="liste-${moduleId}"] tr.ligne-fiche`);
}

/** Cherche la fiche dans la liste du module et l'ouvre. */
async function ouvrirFiche(session, moduleId, recherche) {
  await allerALaListe(session, moduleId);
  await session.script(saisir, [`[data-testid="recherche-${moduleId}"]`, recherche]);
  await session.script(
    `const fin = arguments[arguments.length - 1];
    const essayer = () => {
      const lignes = document.querySelectorAll('[data-testid="liste-${moduleId}"] tr.ligne-fiche');
      if (lignes.length === 1 && lignes[0].textContent.includes(arguments[0])) {
        [...lignes[0].querySelectorAll('button')].find((b) => b.textContent.trim() === 'Ouvrir').click();
        fin(true);
      } else setTimeout(essayer, 50);
    };
    essayer();`,
    [recherche],
  );
  await attendre(session, `[data-testid="fiche-${moduleId}"]`);
}

test('attestation, registre et certificat écrits par l’hôte ; émissions au journal', async () => {
  const session = await pilote.ouvrirSession(executable);
  await creerProprietaire(session);
  await chargerExemples(session);

  // Attestation d'une salariée en poste, depuis son dossier.
  await ouvrirFiche(session, 'module1', 'DAD-2026-001');
  await session.script(cliquer, ['[data-testid="document-attestation-travail-a4"]']);
  await attendre(session, '[data-testid="apercu-feuille-a4"]');
  await capturer(session, 'attestation-1200');
  const attestation = await enregistrerApercu(session, 'Attestation-travail-DAD-2026-001.pdf');
  for (const attendu of [
    'ATTESTATION DE TRAVAIL',
    'Aline Exemple',
    'Cadre',
    'depuis le 02/03/2023',
  ])
    assert.ok(attestation.includes(attendu), attendu);

  // Registre du personnel, depuis les outils de la liste.
  await allerALaListe(session, 'module1');
  await session.script(saisir, ['[data-testid="recherche-module1"]', '']);
  await session.script(cliquer, ['[data-testid="document-registre-personnel-a4"]']);
  await attendre(session, '[data-testid="apercu-compte-page"]');
  await capturer(session, 'registre-1200');
  const registre = await enregistrerApercu(
    session,
    `Registre-personnel-${new Date().toISOString().slice(0, 10)}.pdf`,
  );
  assert.match(registre, /Effectif de la page : 3 · cumulé : 3 · effectif total : 3/);
  assert.equal(registre.match(/DAD-2026-00\d/g)?.length, 3);

  // Contrat de Sophie résilié avant son échéance : certificat, date de sortie demandée.
  await ouvrirFiche(session, 'module2', 'CTR-DAD-103');
  await session.script(cliquer, ['[data-testid="modifier-fiche-module2"]']);
  await session.script(
    `const fin = arguments[arguments.length - 1];
    const essayer = () => {
      const choix = document.querySelector('[data-testid="champ-statut"]');
      if (!choix) return setTimeout(essayer, 50);
      choix.value = 'Résilié';
      choix.dispatchEvent(new Event('change', { bubbles: true }));
      choix.dispatchEvent(new Event('input', { bubbles: true }));
      fin(choix.value);
    };
    essayer();`,
  );
  await session.script(cliquer, ['[data-testid="bouton-enregistrer"]']);
  await attendreMessage(session, /./);
  await ouvrirFiche(session, 'module2', 'CTR-DAD-103');
  await session.script(cliquer, ['[data-testid="document-certificat-travail-a4"]']);
  await attendre(session, '[data-testid="dialogue-date-sortie"]');
  assert.equal(
    await session.script(
      'arguments[arguments.length-1](document.querySelector(\'[data-testid="saisie-date-sortie"]\').value)',
    ),
    '',
  );
  await session.script(saisir, ['[data-testid="saisie-date-sortie"]', '30/11/2026']);
  await capturer(session, 'certificat-date-sortie-1200');
  await session.script(cliquer, ['[data-testid="valider-date-sortie"]']);
  await attendre(session, '[data-testid="apercu-feuille-a4"]');
  await capturer(session, 'certificat-1200');
  const certificat = await enregistrerApercu(session, 'Certificat-travail-DAD-2026-003.pdf');
  for (const attendu of ['CERTIFICAT DE TRAVAIL', 'Sophie Exemple', 'du 01/09/2026 au 30/11/2026'])
    assert.ok(certificat.includes(attendu), attendu);
  assert.ok(!certificat.includes('28/02/2027'), 'échéance reprise comme date de sortie');

  await session.script(cliquer, ['[data-testid="nav-journal"]']);
  await attendre(session, '[data-testid="ecran-journal"] tbody tr');
  const journal = await session.script(
    'arguments[arguments.length-1](document.querySelector(\'[data-testid="ecran-journal"]\').textContent)',
  );
  assert.match(journal, /Attestation de travail émise/);
  assert.match(journal, /Certificat de travail émis/);
  await capturer(session, 'journal-1200');
  await session.fermer();
});
