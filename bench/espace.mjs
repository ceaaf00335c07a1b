// Mesures de l'espace module sur 30 000 bulletins de paie (module4), dans Chromium sans tête.
// Le client est construit dans un dossier temporaire puis servi sur 127.0.0.1 seulement.
// Lancement : node bench/espace.mjs (depuis la racine du dépôt).
import { remplirModule4 } from './bulletins.mjs';
import { ouvrirClientChromium } from './client.mjs';

const NOMBRE_FICHES = Number(process.argv[2] ?? 30_000);
const PIN = '482913';

const DELAI_MAX = { timeout: 120_000 };

/**
 * Durée, mesurée dans la page, entre un geste (clic sur un test id ou frappe dans un champ) et
 * la première image peinte où son effet est visible : les allers-retours du pilote, lents sur
 * une machine chargée, n'y comptent pas.
 */
function chronometrer(page, geste, effet) {
  return page.evaluate(
    async ({ geste, effet }) => {
      const element = (id) => document.querySelector(`[data-testid="${id}"]`);
      const visible = () => {
        const cible = element(effet.id);
        if (!cible) return false;
        if (effet.selecteur) return cible.querySelector(effet.selecteur) !== null;
        const texte = cible.textContent ?? '';
        return effet.contient !== undefined
          ? texte.includes(effet.contient)
          : texte !== effet.different;
      };
      const debut = performance.now();
      if (geste.texte === undefined) element(geste.id).click();
      else {
        const champ = element(geste.id);
        champ.value = geste.texte;
        champ.dispatchEvent(new Event('input', { bubbles: true }));
      }
      const limite = debut + 120_000;
      while (!visible()) {
        if (performance.now() > limite)
          throw new Error(`Effet jamais visible : ${JSON.stringify(effet)}`);
        await new Promise((ok) => setTimeout(ok, 0));
      }
      await new Promise((ok) => requestAnimationFrame(() => ok()));
      return performance.now() - debut;
    },
    { geste, effet },
  );
}

/** Planchers mesurés dans la même page, sur la même base : ce que coûtent les lectures nues. */
async function mesurerPlanchers(page) {
  return page.evaluate(async () => {
    const [info] = await indexedDB.databases();
    const base = await new Promise((ok, ko) => {
      const d = indexedDB.open(info.name);
      d.onsuccess = () => ok(d.result);
      d.onerror = () => ko(d.error);
    });
    const lire = (travail) =>
      new Promise((ok, ko) => {
        const demande = travail(base.transaction('paie_salaires').objectStore('paie_salaires'));
        demande.onsuccess = () => ok(demande.result);
        demande.onerror = () => ko(demande.error);
      });
    const duree = async (travail) => {
      const debut = performance.now();
      const resultat = await travail();
      return [performance.now() - debut, resultat];
    };
    const [getAll, toutes] = await duree(() => lire((s) => s.getAll()));
    const [curseur] = await duree(
      () =>
        new Promise((ok, ko) => {
          const lues = [];
          const demande = base
            .transaction('paie_salaires')
            .objectStore('paie_salaires')
            .index('modifie_le')
            .openCursor(null, 'prev');
          demande.onerror = () => ko(demande.error);
          demande.onsuccess = () => {
            const position = demande.result;
            if (!position || lues.push(position.value) >= 100) return ok(lues);
            position.continue();
          };
        }),
    );
    const [count] = await duree(() => lire((s) => s.count()));
    // Table déjà en mémoire : filtrer le mode, trier par modification puis par date de paie.
    const [memoire] = await duree(async () => {
      const cle = (d) => `${d.slice(6)}${d.slice(3, 5)}${d.slice(0, 2)}`;
      return toutes
        .filter((f) => f.est_formation !== true)
        .sort((a, b) => (a.modifie_le < b.modifie_le ? 1 : -1))
        .map((f) => ({ f, c: cle(f.date_paie) }))
        .sort((a, b) => (a.c < b.c ? 1 : a.c > b.c ? -1 : 0));
    });
    base.close();
    return { getAll, curseur, count, memoire };
  });
}

/**
 * Relance de la page après une visite complète : durée jusqu'aux premières lignes et nombre de
 * fois où les 20 premières lignes visibles ont changé avant la liste entière (0 : aucune ne bouge).
 */
async function mesurerRelance(page, total) {
  await page.reload();
  await page.getByTestId('accueil').waitFor(DELAI_MAX);
  await page.evaluate(() => {
    const etats = [];
    Object.assign(window, { premieresLignesVues: etats });
    new MutationObserver(() => {
      const lignes = [...document.querySelectorAll('[data-testid="liste-module4"] tbody tr')];
      const texte = lignes
        .slice(0, 20)
        .map((l) => l.textContent)
        .join('|');
      if (texte && etats.at(-1) !== texte) etats.push(texte);
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  });
  const duree = await chronometrer(
    page,
    { id: 'nav-module4' },
    { id: 'liste-module4', selecteur: 'tbody tr.ligne-fiche' },
  );
  await page.getByTestId('decompte-module4').getByText(`${total} éléments`).waitFor(DELAI_MAX);
  const etats = await page.evaluate(() => window.premieresLignesVues);
  return { duree, changements: etats.length - 1 };
}

async function mesurer(page, total) {
  const premiereLigne = { id: 'liste-module4', selecteur: 'tbody tr.ligne-fiche' };
  const listeComplete = { id: 'decompte-module4', contient: `${total} éléments` };
  const decompte = () => page.getByTestId('decompte-module4').textContent();
  const mesures = {};

  // Démarrage : le tableau de bord paraît, ses compteurs suivent quand les tables sont en mémoire.
  const debutDemarrage = performance.now();
  await page.reload();
  await page.getByTestId('accueil').waitFor(DELAI_MAX);
  mesures.demarrage = performance.now() - debutDemarrage;
  // Première visite aussitôt le tableau de bord affiché, tables encore en lecture.
  mesures.premiereVisite = await chronometrer(page, { id: 'nav-module4' }, premiereLigne);
  mesures.lignesDessinees = await page.locator('[data-testid="liste-module4"] tbody tr').count();
  const debutSuite = performance.now();
  await page.getByTestId('decompte-module4').getByText(listeComplete.contient).waitFor(DELAI_MAX);
  mesures.premiereVisiteComplete = mesures.premiereVisite + performance.now() - debutSuite;

  mesures.visiteTableau = await chronometrer(
    page,
    { id: 'nav-accueil' },
    { id: 'kpi-total-fiches', contient: total },
  );
  mesures.visiteSuivante = await chronometrer(page, { id: 'nav-module4' }, premiereLigne);
  await page.getByTestId('decompte-module4').getByText(listeComplete.contient).waitFor(DELAI_MAX);
  // Un utilisateur ne tape pas dans l'instant : les textes de recherche se préparent entre-temps.
  await page.waitForTimeout(1000);

  // Chaque frappe change le décompte : l'effet est visible quand il diffère du précédent.
  const frapper = async (texte) =>
    chronometrer(
      page,
      { id: 'recherche-module4', texte },
      { id: 'decompte-module4', different: await decompte() },
    );
  mesures.premiereFrappe = await frapper('bulletin 1');
  mesures.deuxiemeFrappe = await frapper('bulletin 12');
  mesures.troisiemeFrappe = await frapper('bulletin 123');
  mesures.resultatsRecherche = await decompte();
  await frapper('');

  const table = page.getByTestId('liste-module4');
  const debutTri = performance.now();
  await table.getByRole('button', { name: 'Total à verser' }).click();
  await table
    .getByRole('columnheader', { name: "Total à verser, plus petit d'abord" })
    .waitFor(DELAI_MAX);
  mesures.triMontant = performance.now() - debutTri;
  mesures.planchers = await mesurerPlanchers(page);
  mesures.relance = await mesurerRelance(page, total);
  return mesures;
}

const { page, fermer } = await ouvrirClientChromium(PIN);
try {
  await remplirModule4(page, NOMBRE_FICHES);

  const mesures = await mesurer(page, String(NOMBRE_FICHES));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const { usedSize } = await cdp.send('Runtime.getHeapUsage');

  const ms = (v) => `${v.toFixed(0)} ms`;
  const p = mesures.planchers;
  console.log(
    `\nEspace module, ${NOMBRE_FICHES} bulletins de paie (Chromium sans tête, 1280 × 800)`,
  );
  console.log(
    `  démarrage → tableau de bord affiché          : ${ms(mesures.demarrage)} (pilote compris)`,
  );
  console.log(
    `  1re visite → premières lignes peintes        : ${ms(mesures.premiereVisite)} (${mesures.lignesDessinees} lignes dans le DOM ; plancher : curseur 100 fiches ${ms(p.curseur)}, getAll ${ms(p.getAll)})`,
  );
  console.log(
    `  1re visite → liste entière et décompte       : ${ms(mesures.premiereVisiteComplete)}`,
  );
  console.log(
    `  1re visite après relance → premières lignes  : ${ms(mesures.relance.duree)} (premières lignes changées ${mesures.relance.changements} fois avant la liste entière)`,
  );
  console.log(
    `  visite suivante → premières lignes           : ${ms(mesures.visiteSuivante)} (plancher : table en mémoire filtrée et triée ${ms(p.memoire)})`,
  );
  console.log(
    `  visite du tableau de bord → compteurs        : ${ms(mesures.visiteTableau)} (plancher : count() ${ms(p.count)})`,
  );
  console.log(`  frappe dans la recherche (1re)               : ${ms(mesures.premiereFrappe)}`);
  console.log(`  frappe dans la recherche (2e)                : ${ms(mesures.deuxiemeFrappe)}`);
  console.log(
    `  frappe dans la recherche (3e)                : ${ms(mesures.troisiemeFrappe)} (${mesures.resultatsRecherche})`,
  );
  console.log(`  clic de tri (montant, pilote compris)        : ${ms(mesures.triMontant)}`);
  console.log(
    `  tas JS de la page après ramasse-miettes      : ${(usedSize / 1048576).toFixed(1)} Mio`,
  );
} finally {
  await fermer();
}
