// Vitesse du client dans la vraie fenêtre (le programme sous WebKitWebDriver) à côté de Chromium
// sans tête, par les mêmes scripts de page, en médianes de 3 (7 pour l'enregistrement) : import
// CSV de 1 000 lignes par le bouton, plancher du moteur pour les mêmes écritures fiche par fiche
// et par lots, enregistrement d'une fiche modifiée, réouverture du module, puis à 100 000
// bulletins premières lignes, frappe de recherche et mémoire (tas JavaScript après collecte
// complète : compte rendu JSC_logGC du moteur dans la fenêtre, protocole de Chromium dans
// Chromium).
// Usage (sous un écran virtuel, client construit dans dist/ et programme construit) :
//   xvfb-run -a node bench/fenetre.mjs build/tandik [bulletins=30000] [grand=100000]
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import { resolve } from 'node:path';
import { SCRIPT_ECRIRE_BULLETINS } from './bulletins.mjs';
import { construire, servir } from './client.mjs';
import { ouvrirChromium, ouvrirWebKit } from './moteurs_page.mjs';
import {
  ACCUEIL,
  ATTENTE,
  CREER_PROPRIETAIRE,
  mediane,
  RECHARGER,
  rechargerPuisAccueil,
  scriptPage,
} from './scripts_page.mjs';

const executable = resolve(process.argv[2] ?? 'build/tandik');
const NOMBRE = Number(process.argv[3] ?? 30_000);
const GRAND = Number(process.argv[4] ?? 100_000);
const LIGNES_CSV = 1000;
const PIN = '482913';

// Outils communs des scripts de page : attente d'un état lu dans la page (jamais une durée fixe).
// Les durées vont du geste à l'état visible dans le DOM.
const OUTILS = `${ATTENTE}
const tache = () => new Promise((ok) => setTimeout(ok, 0));
const peinte = () => new Promise((ok) => requestAnimationFrame(() => ok()));
const decompte = () => element('decompte-module4')?.textContent ?? '';
const premiereLigne = () =>
  element('liste-module4')?.querySelector('tbody tr.ligne-fiche')?.textContent ?? '';
const ouvrirBase = (nom, version, creer) =>
  new Promise((ok, ko) => {
    const d = version ? indexedDB.open(nom, version) : indexedDB.open(nom);
    d.onupgradeneeded = () => creer?.(d.result);
    d.onsuccess = () => ok(d.result);
    d.onerror = () => ko(d.error);
  });
const fin = (t) => new Promise((ok, ko) => {
  t.oncomplete = ok;
  t.onerror = () => ko(t.error);
  t.onabort = () => ko(t.error);
});`;

// Chaque script finit par « rendre(valeur) » : le rappel de WebDriver, ou la promesse de Chromium.
const SCRIPTS = {
  creerProprietaire: CREER_PROPRIETAIRE,
  remplir: SCRIPT_ECRIRE_BULLETINS,
  recharger: RECHARGER,
  accueil: ACCUEIL,
  // Module ouvert depuis l'accueil : premières lignes posées, puis liste complète.
  ouvrirModule: `
    if (element('liste-module4')) {
      element('nav-accueil').click();
      await attendre(() => !element('liste-module4'));
      await peinte();
    }
    const debut = performance.now();
    element('nav-module4').click();
    const premieres = (await attendre(() => premiereLigne() !== '')) - debut;
    await attendre(() => decompte().includes(args[0] + ' éléments'));
    rendre(premieres);`,
  // La 3e ligne modifiée puis enregistrée : du clic au retour sur la liste.
  enregistrerModification: `
    const lignes = () => [...element('liste-module4').querySelectorAll('tbody tr.ligne-fiche')];
    const cible = lignes()[2];
    cible.querySelector('[data-testid="modifier-ligne-module4"]').click();
    await attendre(() => element('champ-observations'));
    const champ = element('champ-observations');
    const setter = Object.getOwnPropertyDescriptor(
      champ instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype,
      'value',
    ).set;
    setter.call(champ, 'Modifié ' + performance.now());
    champ.dispatchEvent(new Event('input', { bubbles: true }));
    await peinte();
    await tache();
    const debut = performance.now();
    element('bouton-enregistrer').click();
    // Formulaire refermé sur la liste : l'écriture est validée et la liste corrigée.
    rendre((await attendre(() => !element('champ-observations') && premiereLigne() !== '')) - debut);`,
  // Import par le bouton : fichier posé dans le champ, comme choisi par l'utilisateur.
  importerCsv: `
    const [total, lignes] = args;
    const entete = 'numero_bulletin;date_paie;matricule_rh;nom_complet;periode;quantite;prix_unitaire;montant_verse;mode_reglement;statut';
    const corps = Array.from({ length: lignes }, (_, i) =>
      ['CSV-' + total + '-' + i, '05/02/2027', 'DAD-2026-' + (i % 900), 'Import ' + i,
       'Janvier 2027', '1', '200 000', '150 000', 'Espèces', 'Validé'].join(';'));
    const fichier = new File([[entete, ...corps].join('\\n')], 'import.csv', { type: 'text/csv' });
    const transfert = new DataTransfer();
    transfert.items.add(fichier);
    const champ = element('csv-fichier-module4');
    champ.files = transfert.files;
    const progressions = new Set();
    const observateur = new MutationObserver(() => {
      const texte = document.body.textContent.match(/Import CSV : \\d+ \\/ \\d+ lignes/);
      if (texte) progressions.add(texte[0]);
    });
    observateur.observe(document.body, { childList: true, subtree: true, characterData: true });
    const debut = performance.now();
    champ.dispatchEvent(new Event('change', { bubbles: true }));
    // L'aperçu dit ce que le fichier va faire ; le geste de l'utilisateur est de confirmer.
    await attendre(() => element('confirmer-import'));
    element('confirmer-import').click();
    const duree = (await attendre(() => decompte().includes(total + lignes + ' éléments'))) - debut;
    observateur.disconnect();
    rendre({ duree, progressions: progressions.size });`,
  // Plancher du moteur, sur une base à part de même schéma et de même taille : les mêmes 1 000
  // écritures (fiche, entrée du journal, ancre), une transaction par fiche puis par lot de 250.
  plancher: `
    const [nombre, lignes] = args;
    await new Promise((ok) => {
      const d = indexedDB.deleteDatabase('bench_plancher');
      d.onsuccess = d.onerror = () => ok();
    });
    const base = await ouvrirBase('bench_plancher', 1, (b) => {
      b.createObjectStore('fiches', { keyPath: 'id' }).createIndex('modifie_le', 'modifie_le');
      b.createObjectStore('journal', { keyPath: 'id' }).createIndex('horodatage', 'horodatage');
      b.createObjectStore('meta', { keyPath: 'cle' });
    });
    const fiche = (i) => ({ id: 'f' + i, numero_bulletin: 'PAI-' + i, nom_complet: 'Aline Ngoma',
      observations: 'Bulletin ' + i + ' : primes et retenues du mois.', montant_total: 150000 + i,
      modifie_le: new Date(Date.UTC(2026, 0, 1) + i).toISOString(), version_enregistrement: 1 });
    const entree = (i) => ({ id: 'j' + i, horodatage: new Date(Date.UTC(2027, 0, 1) + i).toISOString(),
      utilisateur: 'bench', action: 'CREATION', cible: 'fiches:f' + i, details: 'version=1',
      hash_precedent: '0'.repeat(64), hash_courant: 'f'.repeat(64) });
    const remplissage = base.transaction('fiches', 'readwrite');
    for (let i = 0; i < nombre; i++) remplissage.objectStore('fiches').put(fiche(i));
    await fin(remplissage);
    const ecrire = (t, i) => {
      t.objectStore('fiches').put(fiche(i));
      t.objectStore('journal').add(entree(i));
      t.objectStore('meta').put({ cle: 'ancre', valeur: { total: i } });
    };
    let debut = performance.now();
    for (let i = nombre; i < nombre + lignes; i++) {
      const t = base.transaction(['fiches', 'journal', 'meta'], 'readwrite');
      ecrire(t, i);
      await fin(t);
    }
    const parFiche = performance.now() - debut;
    debut = performance.now();
    for (let lot = 0; lot < lignes; lot += 250) {
      const t = base.transaction(['fiches', 'journal', 'meta'], 'readwrite');
      for (let i = nombre + lignes + lot; i < nombre + lignes + lot + 250; i++) ecrire(t, i);
      await fin(t);
    }
    const parLot = performance.now() - debut;
    base.close();
    await new Promise((ok) => {
      const d = indexedDB.deleteDatabase('bench_plancher');
      d.onsuccess = d.onerror = () => ok();
    });
    rendre({ parFiche, parLot });`,
  frappe: `
    const avant = decompte();
    const champ = element('recherche-module4');
    const debut = performance.now();
    champ.value = args[0];
    champ.dispatchEvent(new Event('input', { bubbles: true }));
    rendre((await attendre(() => decompte() !== avant)) - debut);`,
  // Taille JSON des fiches de la table, lue à part.
  tailleJson: `
    const base = await ouvrirBase((await indexedDB.databases())[0].name);
    const t = base.transaction('paie_salaires');
    const demande = t.objectStore('paie_salaires').getAll();
    await fin(t);
    const taille = JSON.stringify(demande.result).length;
    base.close();
    rendre(taille);`,
};

const texteScript = (nom) => scriptPage(OUTILS, SCRIPTS[nom]);

/** Moteur de l'hôte : le programme lui-même, piloté par WebKitWebDriver. */
async function moteurHote() {
  const moteur = await ouvrirWebKit({
    nom: 'fenêtre (WebKitGTK)',
    prefixe: 'tandik-bench-fenetre-',
    binaire: executable,
    texteScript,
  });
  return {
    ...moteur,
    async memoireMo() {
      return {
        valeur: await moteur.tasMo(),
        quoi: 'tas JS après collecte complète',
        pss: this.pssMo(),
      };
    },
    // Mémoire proportionnelle (PSS) des processus web nés du programme : la page et son moteur.
    pssMo() {
      const enfants = readdirSync('/proc')
        .filter((p) => /^\d+$/.test(p))
        .filter((p) => {
          try {
            return /^Name:\s+WebKitWebProces/m.test(readFileSync(`/proc/${p}/status`, 'utf8'));
          } catch {
            return false;
          }
        });
      let ko = 0;
      for (const p of enfants) {
        try {
          ko += Number(/^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'))[1]);
        } catch {
          // Processus fini entre-temps.
        }
      }
      return ko / 1024;
    },
  };
}

/** Chromium de Debian sur le même client, servi sur 127.0.0.1. */
async function moteurChromium() {
  const dossier = await construire();
  const serveur = await servir(dossier);
  const moteur = await ouvrirChromium({
    nom: 'Chromium',
    adresse: `http://127.0.0.1:${serveur.address().port}/`,
    texteScript,
  });
  const cdp = await moteur.page.context().newCDPSession(moteur.page);
  return {
    ...moteur,
    async memoireMo() {
      await cdp.send('HeapProfiler.collectGarbage');
      const { usedSize } = await cdp.send('Runtime.getHeapUsage');
      return { valeur: usedSize / 1048576, quoi: 'tas JS après ramasse-miettes' };
    },
    fermer: async () => {
      await moteur.fermer();
      serveur.close();
      rmSync(dossier, { recursive: true, force: true });
    },
  };
}

async function mesurer(moteur) {
  const m = {};

  await moteur.executer('creerProprietaire', [PIN]);
  await moteur.executer('remplir', [NOMBRE, 0]);
  await rechargerPuisAccueil(moteur);
  let total = NOMBRE;
  await moteur.executer('ouvrirModule', [total]);
  const reouvertures = [];
  for (let i = 0; i < 3; i++) reouvertures.push(await moteur.executer('ouvrirModule', [total]));
  m.reouverture = mediane(reouvertures);
  // Geste court et bruité : médiane de 7, la suite entière affichée.
  const enregistrements = [];
  for (let i = 0; i < 7; i++)
    enregistrements.push(await moteur.executer('enregistrerModification'));
  m.enregistrement = mediane(enregistrements);
  console.log(
    `  ${moteur.nom}, enregistrements : ${enregistrements.map((d) => d.toFixed(0)).join(' / ')} ms`,
  );
  const imports = [];
  for (let i = 0; i < 3; i++) {
    imports.push(await moteur.executer('importerCsv', [total, LIGNES_CSV]));
    total += LIGNES_CSV;
  }
  // Le premier import de la séance lit aussi les clés déjà prises ; les suivants les ont en mémoire.
  m.premierImport = imports[0].duree;
  m.importCsv = mediane(imports.map((r) => r.duree));
  m.progressions = mediane(imports.map((r) => r.progressions));
  const planchers = [];
  for (let i = 0; i < 3; i++)
    planchers.push(await moteur.executer('plancher', [NOMBRE, LIGNES_CSV]));
  m.plancherParFiche = mediane(planchers.map((p) => p.parFiche));
  m.plancherParLot = mediane(planchers.map((p) => p.parLot));

  await moteur.executer('remplir', [GRAND - total, NOMBRE]);
  total = GRAND;
  await rechargerPuisAccueil(moteur);
  const premieres = [await moteur.executer('ouvrirModule', [total])];
  for (let i = 0; i < 2; i++) {
    await rechargerPuisAccueil(moteur);
    premieres.push(await moteur.executer('ouvrirModule', [total]));
  }
  m.premieresLignesGrand = mediane(premieres);
  const frappes = [];
  for (const texte of ['bulletin 1', 'bulletin 12', 'bulletin 123'])
    frappes.push(await moteur.executer('frappe', [texte]));
  m.frappeGrand = mediane(frappes);
  await moteur.executer('frappe', ['']);
  m.jsonMo = (await moteur.executer('tailleJson')) / 1048576;
  m.memoire = await moteur.memoireMo();
  return m;
}

const resultats = [];
for (const fabrique of [moteurHote, moteurChromium]) {
  const moteur = await fabrique();
  try {
    resultats.push({ nom: moteur.nom, mesures: await mesurer(moteur) });
  } finally {
    await moteur.fermer();
  }
}

const [hote, chromium] = resultats;
const ms = (v) => `${v.toFixed(0)} ms`;
const ligne = (libelle, cle, format = ms) => {
  const a = hote.mesures[cle];
  const b = chromium.mesures[cle];
  console.log(
    `  ${libelle.padEnd(62)} ${format(a).padStart(9)}  ${format(b).padStart(9)}  ${(a / b).toFixed(1).padStart(5)}×`,
  );
};
console.log(
  `\nVitesse du client, ${NOMBRE} bulletins (médianes de 3, de 7 pour l'enregistrement ; machine partagée : chiffres indicatifs)`,
);
console.log(`  ${''.padEnd(62)} ${'fenêtre'.padStart(9)}  ${'Chromium'.padStart(9)}  rapport`);
ligne(`import CSV de ${LIGNES_CSV} lignes par le bouton`, 'importCsv');
ligne(`  dont le premier de la séance`, 'premierImport');
ligne(
  `  plancher : ${LIGNES_CSV} transactions d'une fiche (fiche, entrée, ancre)`,
  'plancherParFiche',
);
ligne(`  plancher : les mêmes écritures par lots de 250`, 'plancherParLot');
ligne('enregistrer une fiche modifiée', 'enregistrement');
ligne('rouvrir le module (premières lignes posées)', 'reouverture');
ligne(`${GRAND} bulletins : premières lignes après relance`, 'premieresLignesGrand');
ligne(`${GRAND} bulletins : une frappe de recherche`, 'frappeGrand');
for (const { nom, mesures } of resultats) {
  console.log(
    `  ${nom} : import / plancher fiche par fiche = ${(mesures.importCsv / mesures.plancherParFiche).toFixed(2)} ` +
      `(premier : ${(mesures.premierImport / mesures.plancherParFiche).toFixed(2)}) ; ` +
      `états de progression vus pendant un import : ${mesures.progressions} ; ` +
      `mémoire (${mesures.memoire.quoi}) ${mesures.memoire.valeur.toFixed(0)} Mo pour ${mesures.jsonMo.toFixed(0)} Mo de JSON ` +
      `(${(mesures.memoire.valeur / mesures.jsonMo).toFixed(1)}×)` +
      (mesures.memoire.pss ? ` ; PSS des processus web ${mesures.memoire.pss.toFixed(0)} Mo` : ''),
  );
}
