// Clés uniques et fiches liées dans le vrai programme : un second salarié au matricule existant
// est refusé, et supprimer Aline (exemples chargés) dit d'abord ce qui reste lié à son matricule.
// Usage : node cles_webdriver.mjs <exécutable tandik>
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
const { pilote } = await piloterDansMaisonTemporaire('tandik-cles-');

// Texte de l'élément, lu dès qu'il contient `attendu`.
const texteQuand = `${quandElement}
  const [selecteur, attendu] = arguments;
  quandElement(selecteur, (e) => e.textContent.includes(attendu)).then((e) =>
    arguments[arguments.length - 1](e.textContent));`;

const cliquerBouton = `${quandElement}
  const texte = arguments[0];
  const trouver = () => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === texte);
  const essayer = () => {
    const bouton = trouver();
    if (bouton) { bouton.click(); arguments[arguments.length - 1](true); }
    else setTimeout(essayer, 50);
  };
  essayer();`;

test('matricule déjà attribué refusé, fiches liées comptées avant de supprimer', async () => {
  const session = await pilote.ouvrirSession(executable);
  await creerProprietaire(session);
  await session.script(cliquer, ['[data-testid="charger-exemples-accueil"]']);
  // Le bouton s'efface une fois les exemples écrits.
  await session.script(`const fin = arguments[arguments.length - 1];
    const essayer = () =>
      document.querySelector('[data-testid="charger-exemples-accueil"]') ? setTimeout(essayer, 50) : fin(true);
    essayer();`);
  await session.script(cliquer, ['[data-testid="nav-module1"]']);
  await attendre(session, '[data-testid="recherche-module1"]');
  await session.script(texteQuand, ['[data-testid="decompte-module1"]', '3 éléments']);

  await session.script(cliquer, ['[data-testid="ajouter-module1"]']);
  const valeurs = {
    matricule_rh: ' dad-2026-003',
    nom_complet: 'Sophie Double',
    poste: 'Assistante',
    date_naissance: '18/04/1991',
    telephone: '+242 06 123 45 67',
    numero_cnss: 'CNSS-1',
    montant_attendu: '100000',
    montant_verse: '0',
  };
  for (const [cle, valeur] of Object.entries(valeurs))
    await session.script(saisir, [`[data-testid="champ-${cle}"]`, valeur]);
  await session.script(cliquer, ['[data-testid="bouton-enregistrer"]']);
  const refus = await session.script(texteQuand, ['[data-testid="message-info-module"]', 'déjà']);
  assert.match(refus, /Le matricule DAD-2026-003 est déjà attribué à Sophie Exemple\./);

  await session.script(saisir, ['[data-testid="champ-matricule_rh"]', 'DAD-2026-009']);
  await session.script(cliquer, ['[data-testid="bouton-enregistrer"]']);
  await session.script(texteQuand, ['[data-testid="decompte-module1"]', '4 éléments']);

  await session.script(cliquer, ['input[aria-label="Sélectionner DAD-2026-001"]']);
  await session.script(cliquerBouton, ['Supprimer (1)']);
  const liees = await session.script(texteQuand, ['[data-testid="fiches-liees"]', 'restent']);
  assert.equal(
    liees,
    'Aline Exemple : 1\u00a0contrat, 1\u00a0congé, 1\u00a0bulletin, 1\u00a0acte de suivi restent liés à ce matricule.',
  );
  await session.fermer();
});
