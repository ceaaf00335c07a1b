// Aperçu d'un import CSV de 1 000 lignes (500 bulletins existants modifiés, 500 nouveaux) dans la
// vraie fenêtre, avec 30 000 bulletins enregistrés : du choix du fichier au résumé affiché.
// Rien n'est écrit : chaque aperçu est refermé par « Annuler ».
// Usage (sous un écran virtuel) : xvfb-run -a node bench/import_apercu.mjs build/tandik
import { mkdtempSync, rmSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import {
  attendre,
  cliquer,
  creerProprietaire,
  demarrerPilote,
} from '../tests/e2e/pilote_webdriver.mjs';
import { remplirModule4 } from './bulletins.mjs';

const BULLETINS = 30_000;
const LIGNES = 1_000;
const TOURS = 5;

const executable = resolve(process.argv[2] ?? 'build/tandik');
// Dossier personnel temporaire : données et Documents du programme n'y survivent pas.
const maison = mkdtempSync(join(tmpdir(), 'tandik-bench-import-'));
const pilote = await demarrerPilote({
  ...process.env,
  HOME: maison,
  XDG_DATA_HOME: join(maison, 'donnees'),
});
const session = await pilote.ouvrirSession(executable);

// Les bulletins sont écrits par le même code que les autres mesures, rejoué dans la fenêtre.
const pageDuPilote = {
  evaluate: (fonction, argument) =>
    session.script(
      `const fin = arguments[arguments.length - 1];
      (${fonction.toString()})(arguments[0]).then(() => fin(true), (e) => fin(String(e)));`,
      [argument],
    ),
};

// Dans la page : le fichier est posé dans le sélecteur comme l'utilisateur le choisirait, puis
// la durée court jusqu'au résumé de l'aperçu.
const scriptApercu = `const [lignes, tour] = arguments;
const fin = arguments[arguments.length - 1];
const entete = 'numero_bulletin;date_paie;matricule_rh;nom_complet;quantite;prix_unitaire;montant_verse;statut';
const corps = Array.from({ length: lignes }, (_, i) => {
  const existant = i % 2 === 0;
  const numero = existant ? 'PAI-2026-' + String(i * 7).padStart(5, '0') : 'NOUV-' + tour + '-' + i;
  return [numero, '28/11/2026', 'DAD-2026-' + String(i % 900).padStart(3, '0'), 'Salarié ' + i, 1, 200000 + i, 150000, 'Payé'].join(';');
});
const fichier = new File(['\\uFEFF' + [entete, ...corps].join('\\r\\n')], 'paie.csv', { type: 'text/csv' });
const choix = document.querySelector('[data-testid="csv-fichier-module4"]');
const transfert = new DataTransfer();
transfert.items.add(fichier);
const debut = performance.now();
choix.files = transfert.files;
choix.dispatchEvent(new Event('change', { bubbles: true }));
const guetter = () => {
  const resume = document.querySelector('[data-testid="resume-import"]');
  if (resume) fin({ ms: performance.now() - debut, resume: resume.textContent });
  else requestAnimationFrame(guetter);
};
guetter();`;

try {
  await creerProprietaire(session);
  await attendre(session, '[data-testid="accueil"]');
  await remplirModule4(pageDuPilote, BULLETINS);
  await session.script('location.reload(); arguments[0](true)');
  await attendre(session, '[data-testid="accueil"]');
  await session.script(cliquer, ['[data-testid="nav-module4"]']);
  await attendre(session, '[data-testid="liste-module4"] tbody tr.ligne-fiche', 1200);
  // L'aperçu compare le fichier à toute la table : il attend sa lecture complète, mesurée à part.
  const debutLecture = Date.now();
  await session.script(
    `const fin = arguments[arguments.length - 1];
    const guetter = () =>
      /30\\s?000/.test(document.querySelector('[data-testid="decompte-module4"]')?.textContent ?? '')
        ? fin(true)
        : setTimeout(guetter, 50);
    guetter();`,
  );
  const lectureTable = Date.now() - debutLecture;

  // Plancher : le même geste avec un fichier d'une ligne (lecture de la table, rendu de la boîte).
  const mesurer = async (lignes) => {
    const durees = [];
    let resume = '';
    for (let tour = 0; tour < TOURS; tour++) {
      const mesure = await session.script(scriptApercu, [lignes, tour]);
      durees.push(mesure.ms);
      resume = mesure.resume;
      await session.script(cliquer, ['[data-testid="annuler-import"]']);
      await session.script(
        `const fin = arguments[arguments.length - 1];
        const guetter = () =>
          document.querySelector('[data-testid="apercu-import"]') ? requestAnimationFrame(guetter) : fin(true);
        guetter();`,
      );
    }
    durees.sort((a, b) => a - b);
    return { durees, resume };
  };
  const texte = ({ durees }) =>
    `médiane ${durees[Math.floor(TOURS / 2)].toFixed(0)} ms, max ${durees[TOURS - 1].toFixed(0)} ms ` +
    `(${durees.map((d) => d.toFixed(0)).join(', ')})`;
  const plancher = await mesurer(1);
  const complet = await mesurer(LIGNES);
  console.log(`Résumé : ${complet.resume}`);
  console.log(
    `Aperçu d'import de ${LIGNES} lignes avec ${BULLETINS} bulletins, dans la fenêtre : ${texte(complet)}`,
  );
  console.log(`Même geste avec un fichier d'une ligne : ${texte(plancher)}`);
  console.log(
    `Lecture complète de la table après l'affichage des premières lignes (attendue par un aperçu lancé plus tôt) : ${lectureTable} ms`,
  );
  console.log(
    `Charge de la machine (1, 5, 15 min) : ${loadavg()
      .map((c) => c.toFixed(1))
      .join(', ')}`,
  );
} finally {
  await session.fermer();
  pilote.arreter();
  rmSync(maison, { recursive: true, force: true });
}
