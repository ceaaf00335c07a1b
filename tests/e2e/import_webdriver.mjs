// Réimport d'un export CSV dans le vrai programme : l'hôte écrit l'export dans Documents, un salaire
// y est changé, puis l'aperçu annonce une seule mise à jour et l'import confirmé l'applique.
// Usage : node import_webdriver.mjs <exécutable tandik>
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { cliquer, ouvrirAvecExemples, piloterDansMaisonTemporaire } from './pilote_webdriver.mjs';

const [executable] = process.argv.slice(2);
const { pilote, maison } = await piloterDansMaisonTemporaire('tandik-import-');

/** Texte de l'élément dès qu'il répond au motif (ou le dernier lu, au bout du délai). */
const texteDe = (selecteur, motif = /./) =>
  `const fin = arguments[arguments.length - 1];
  const guetter = (essai) => {
    const texte = document.querySelector('${selecteur}')?.textContent ?? '';
    if (${motif}.test(texte) || essai > 600) fin(texte);
    else setTimeout(() => guetter(essai + 1), 50);
  };
  guetter(0);`;

// Le fichier est posé dans le sélecteur comme l'utilisateur le choisirait.
const choisirFichier = `const [texte] = arguments;
const fin = arguments[arguments.length - 1];
const transfert = new DataTransfer();
transfert.items.add(new File([texte], 'Salaries.csv', { type: 'text/csv' }));
const choix = document.querySelector('[data-testid="csv-fichier-module1"]');
choix.files = transfert.files;
choix.dispatchEvent(new Event('change', { bubbles: true }));
fin(true);`;

async function apercu(session, texte) {
  await session.script(choisirFichier, [texte]);
  return session.script(texteDe('[data-testid="resume-import"]'));
}

test('export CSV, un salaire changé, réimport : une seule mise à jour', async () => {
  const session = await pilote.ouvrirSession(executable);
  await ouvrirAvecExemples(session, 'module1');
  await session.script(cliquer, ['[data-testid="csv-export-module1"]']);
  const exporte3 = /3 ligne\(s\) CSV exportée\(s\)/;
  assert.match(
    await session.script(texteDe('[data-testid="message-info-module"]', exporte3)),
    exporte3,
  );
  const dossier = join(maison, 'Documents', 'TANDIK Rodarev OD Aze');
  const [nom] = readdirSync(dossier).filter((f) => f.endsWith('.csv'));
  const exporte = readFileSync(join(dossier, nom), 'utf8');

  assert.equal(await apercu(session, exporte), '0 nouvelle, 0 mise à jour, 3 inchangées.');
  await session.script(cliquer, ['[data-testid="annuler-import"]']);

  const modifie = exporte.replace(/^(DAD-2026-001;.*?);420000;/m, '$1;450000;');
  assert.notEqual(modifie, exporte);
  assert.equal(await apercu(session, modifie), '0 nouvelle, 1 mise à jour, 2 inchangées.');
  await session.script(cliquer, ['[data-testid="confirmer-import"]']);
  const importee = /1 ligne\(s\) importée\(s\) depuis le fichier CSV\./;
  assert.match(
    await session.script(texteDe('[data-testid="message-info-module"]', importee)),
    importee,
  );
  const salaire = /DAD-2026-001.*?400\s000/;
  assert.match(await session.script(texteDe('[data-testid="liste-module1"]', salaire)), salaire);
  await session.fermer();
});
