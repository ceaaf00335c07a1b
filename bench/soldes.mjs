// Soldes de congés dans la vraie fenêtre (programme WebKitGTK piloté par WebKitWebDriver) :
// 3 000 salariés, 6 000 congés et 30 000 bulletins écrits dans la base de la page, puis la durée
// entre le clic et l'image peinte de l'état « Soldes de congés » de tous les salariés, du solde
// sur une fiche et de l'avertissement du formulaire de congé.
// Usage (sous un écran virtuel) : xvfb-run -a node bench/soldes.mjs build/tandik
import { rmSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { remplirModule4 } from './bulletins.mjs';
import {
  attendre,
  cliquer,
  creerProprietaire,
  demarrerPilote,
  saisir,
} from '../tests/e2e/pilote_webdriver.mjs';

const executable = resolve(process.argv[2] ?? 'build/tandik');
const SALARIES = Number(process.argv[3] ?? 3_000);
const BULLETINS = Number(process.argv[4] ?? 30_000);
const CONGES_PAR_SALARIE = 2;
const REPETITIONS = 5;

// Écrit salariés et congés d'un bloc, comme si tout avait été saisi ; une embauche sur cent est
// illisible (le calcul doit la garder sans l'inventer).
async function semerSalariesEtConges(salaries, congesParSalarie) {
  const [info] = await indexedDB.databases();
  const base = await new Promise((ok, ko) => {
    const d = indexedDB.open(info.name);
    d.onsuccess = () => ok(d.result);
    d.onerror = () => ko(d.error);
  });
  const t = base.transaction(['dossiers_salaries', 'conges_absences'], 'readwrite');
  const systeme = (i) => {
    const instant = new Date(Date.UTC(2026, 0, 1) + i * 1000).toISOString();
    return {
      id: crypto.randomUUID(),
      op_uuid: crypto.randomUUID(),
      version_enregistrement: 1,
      cree_le: instant,
      modifie_le: instant,
      est_exemple: false,
      est_formation: false,
    };
  };
  const matricule = (i) => 'MAT-' + String(i).padStart(5, '0');
  const date = (j, m, a) => String(j).padStart(2, '0') + '/' + String(m).padStart(2, '0') + '/' + a;
  const statuts = ['Approuvé', 'En attente', 'Refusé', 'Clôturé'];
  const types = ['Congé annuel payé', 'Maladie justifiée', 'Congé annuel payé'];
  for (let i = 0; i < salaries; i++) {
    t.objectStore('dossiers_salaries').put({
      ...systeme(i),
      matricule_rh: matricule(i),
      nom_complet: 'Salarié ' + i,
      poste: 'Agent',
      departement: 'Administration',
      date_naissance: '01/01/1990',
      date_embauche:
        i % 100 === 99 ? 'inconnue' : date((i % 28) + 1, (i % 12) + 1, 2010 + (i % 16)),
      telephone: '060000000',
      numero_cnss: 'CNSS-' + i,
      type_contrat: 'CDI',
      montant_attendu: 250000,
      montant_verse: 0,
      reste_a_payer: 250000,
      statut: 'Actif',
    });
    for (let k = 0; k < congesParSalarie; k++) {
      const n = i * congesParSalarie + k;
      t.objectStore('conges_absences').put({
        ...systeme(n),
        reference_conge: 'CNG-' + n,
        matricule_rh: matricule(i),
        nom_complet: 'Salarié ' + i,
        type_absence: types[n % types.length],
        date_debut: date((n % 20) + 1, (n % 12) + 1, 2026),
        date_retour: date((n % 20) + 5, (n % 12) + 1, 2026),
        quantite: 1 + (n % 15),
        prix_unitaire: 0,
        montant_total: 0,
        remplacant: 'Intérim',
        statut: statuts[n % statuts.length],
      });
    }
  }
  await new Promise((ok, ko) => {
    t.oncomplete = ok;
    t.onerror = () => ko(t.error);
  });
  base.close();
}

// Durée, mesurée dans la page, du geste à la première image peinte où l'effet se voit : les
// allers-retours du pilote n'y comptent pas.
const scriptChronometrer = `const [geste, effet, fin] = arguments;
const debut = performance.now();
const cible = document.querySelector(geste.selecteur);
if (geste.texte === undefined) cible.click();
else {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(cible, geste.texte);
  cible.dispatchEvent(new Event('input', { bubbles: true }));
}
const attendreEffet = () => {
  if (document.querySelector(effet)) {
    requestAnimationFrame(() => fin(performance.now() - debut));
    return;
  }
  if (performance.now() - debut > 60000) fin('effet jamais visible : ' + effet);
  else setTimeout(attendreEffet, 0);
};
attendreEffet();`;

const maison = mkdtempSync(join(tmpdir(), 'tandik-bench-soldes-'));
const environnement = { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, 'donnees') };
for (const nom of ['USERPROFILE', 'LOCALAPPDATA', 'XDG_CONFIG_HOME', 'XDG_DOCUMENTS_DIR'])
  delete environnement[nom];
const pilote = await demarrerPilote(environnement);

const mediane = (valeurs) => {
  const erreur = valeurs.find((v) => typeof v !== 'number');
  if (erreur !== undefined) throw new Error(String(erreur));
  return [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];
};

try {
  const session = await pilote.ouvrirSession(executable);
  await creerProprietaire(session);
  await attendre(session, '[data-testid="accueil"]');
  // Chaque écriture dure plus que le délai des scripts du pilote : elle part dans la page, et
  // l'on attend le drapeau qu'elle lève en finissant.
  const dansLaPage = async (code, args) => {
    await session.script(
      `window.semisFini = undefined;
      const rappel = arguments[arguments.length - 1];
      Promise.resolve((${code})(...Array.from(arguments).slice(0, -1))).then(
        () => { window.semisFini = true; },
        (e) => { window.semisFini = String(e); },
      );
      rappel(true);`,
      args,
    );
    for (;;) {
      const fini = await session.script('arguments[0](window.semisFini)');
      if (fini === true) return;
      if (fini !== undefined && fini !== null) throw new Error(`Base non remplie : ${fini}`);
      await new Promise((ok) => setTimeout(ok, 500));
    }
  };
  await dansLaPage(semerSalariesEtConges.toString(), [SALARIES, CONGES_PAR_SALARIE]);
  // Les bulletins du banc de l'espace, écrits par la même fonction à travers le pilote.
  await remplirModule4(
    { evaluate: (fonction, n) => dansLaPage(fonction.toString(), [n]) },
    BULLETINS,
  );
  // Les tables gardées en mémoire sont relues au rechargement ; la session reste ouverte.
  await session.script('location.reload(); arguments[0](true)');
  await attendre(session, '[data-testid="accueil"]');

  const chrono = (geste, effet) => session.script(scriptChronometrer, [geste, effet]);
  const ETAT = '[data-testid="table-soldes-conges"] tbody tr';
  const FERMER_ETAT = '[data-testid="modale-soldes-conges"] .modale-entete button';

  await session.script(cliquer, ['[data-testid="nav-module1"]']);
  await attendre(session, '[data-testid="soldes-conges-module1"]');
  // Première ouverture : la table entière n'est peut-être pas encore en mémoire.
  const premiere = await chrono({ selecteur: '[data-testid="soldes-conges-module1"]' }, ETAT);
  const suivantes = [];
  for (let i = 0; i < REPETITIONS; i++) {
    await session.script(cliquer, [FERMER_ETAT]);
    await attendre(session, '[data-testid="soldes-conges-module1"]');
    suivantes.push(await chrono({ selecteur: '[data-testid="soldes-conges-module1"]' }, ETAT));
  }
  await session.script(cliquer, [FERMER_ETAT]);

  // Solde sur la fiche : ouverture de la première ligne de la liste.
  const fiches = [];
  for (let i = 0; i < REPETITIONS; i++) {
    await attendre(session, '[data-testid="liste-module1"] tbody tr.ligne-fiche');
    fiches.push(
      await chrono(
        { selecteur: '[data-testid="liste-module1"] tbody tr.ligne-fiche td.actions-ligne button' },
        '[data-testid="solde-conges-valeur"]',
      ),
    );
    await session.script(cliquer, ['.fiche-actions .tandik-btn']);
  }

  // Avertissement du formulaire : une demande de 9 999 jours pour le premier salarié.
  await session.script(cliquer, ['[data-testid="nav-module3"]']);
  await session.script(cliquer, ['[data-testid="ajouter-module3"]']);
  await attendre(session, '[data-testid="champ-quantite"]');
  await session.script(
    `const fin = arguments[arguments.length - 1];
    const choisir = (id, valeur) => {
      const champ = document.querySelector('[data-testid="' + id + '"]');
      champ.value = valeur;
      champ.dispatchEvent(new Event('change', { bubbles: true }));
      champ.dispatchEvent(new Event('input', { bubbles: true }));
    };
    choisir('champ-type_absence', 'Congé annuel payé');
    choisir('champ-statut', 'En attente');
    fin(true);`,
  );
  await session.script(saisir, ['[data-testid="champ-matricule_rh"]', 'MAT-00000']);
  const avertissement = await chrono(
    { selecteur: '[data-testid="champ-quantite"]', texte: '9999' },
    '[data-testid="avertissement-solde-conges"]',
  );
  const ms = (v) => `${v.toFixed(0)} ms`;
  console.log(
    `Base : ${SALARIES} salariés, ${SALARIES * CONGES_PAR_SALARIE} congés, ${BULLETINS} bulletins`,
  );
  console.log(`État « Soldes de congés », première ouverture après le lancement : ${ms(premiere)}`);
  console.log(
    `État « Soldes de congés », ouvertures suivantes (médiane de ${REPETITIONS}) : ${ms(mediane(suivantes))}`,
  );
  console.log(
    `Solde sur la fiche d'un salarié (médiane de ${REPETITIONS}) : ${ms(mediane(fiches))}`,
  );
  console.log(
    `Avertissement du formulaire après la saisie des jours : ${ms(mediane([avertissement]))}`,
  );
  // Les chiffres sont écrits : une fenêtre déjà refermée au moment de quitter ne les change pas.
  await session.fermer().catch((e) => console.error(`Fermeture de la session : ${e.message}`));
} finally {
  pilote.arreter();
  rmSync(maison, { recursive: true, force: true });
}
