// Bulletins d'un mois en un seul PDF, par le même script de page dans trois moteurs : le vrai
// programme (WebKitGTK, client intégré à l'exécutable, fichier remis à l'hôte), le même moteur
// WebKitGTK dans MiniBrowser sur le client de la copie servi sur 127.0.0.1, et Chromium sans tête.
// Pour 100 puis 500 bulletins : premier document de la séance (page rechargée), puis médiane de
// 3 suivants, du clic sur « Créer le PDF » au message final ; étapes lues dans la barre de suivi ;
// dans WebKitGTK, tas de la page après collecte complète avant le premier document et après le dernier.
// Usage (sous un écran virtuel) :
//   xvfb-run -a -s "-screen 0 1400x1000x24" node bench/bulletins_mois.mjs [exécutable tandik]
// Sans exécutable, le vrai programme n'est pas mesuré.
import { existsSync, rmSync } from 'node:fs';
import { loadavg } from 'node:os';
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

const executable = process.argv[2] ? resolve(process.argv[2]) : null;
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const PIN = '482913';
// ecrireBulletins fait tourner quatre périodes : une fiche sur quatre est de novembre 2026.
// Puis 500 bulletins portant logo, signature et cachet.
const TAILLES = [100, 500];
const SUIVANTS = 3;

const OUTILS = `${ATTENTE}
const peinte = () => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));`;

const SCRIPTS = {
  creerProprietaire: CREER_PROPRIETAIRE,
  remplir: SCRIPT_ECRIRE_BULLETINS,
  // Logo, signature et cachet posés dans les réglages, comme importés par l'utilisateur.
  images: `
    const octets = await (await fetch('/medias/logos/logo-1024.png')).arrayBuffer();
    const url = await new Promise((ok) => {
      const lecteur = new FileReader();
      lecteur.onload = () => ok(lecteur.result);
      lecteur.readAsDataURL(new Blob([octets], { type: 'image/png' }));
    });
    const [info] = await indexedDB.databases();
    const base = await new Promise((ok, ko) => {
      const d = indexedDB.open(info.name);
      d.onsuccess = () => ok(d.result);
      d.onerror = () => ko(d.error);
    });
    const t = base.transaction('parametres', 'readwrite');
    const magasin = t.objectStore('parametres');
    const lue = await new Promise((ok) => { magasin.get('structure').onsuccess = (e) => ok(e.target.result); });
    magasin.put({ cle: 'structure', valeur: { ...(lue?.valeur ?? {}), afficherLogo: true,
      apposerSignature: true, apposerCachet: true, logoDataUrl: url, signatureDataUrl: url, cachetDataUrl: url } });
    await new Promise((ok, ko) => { t.oncomplete = ok; t.onerror = () => ko(t.error); });
    base.close();
    rendre(true);`,
  recharger: RECHARGER,
  accueil: ACCUEIL,
  // Du clic sur « Créer le PDF » au message final ; chaque étape de la barre, à son apparition.
  lot: `
    const [nombre] = args;
    if (!element('liste-module4')) element('nav-module4').click();
    await attendre(() => element('liste-module4')?.querySelector('tbody tr.ligne-fiche'));
    element('document-bulletin-paie-a4-mois').click();
    await attendre(() => element('document-choix-periode'));
    const liste = element('document-choix-periode');
    Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(liste, '2026-11');
    liste.dispatchEvent(new Event('change', { bubbles: true }));
    await peinte();
    const etapes = {};
    const suivre = () => {
      const texte = element('document-suivi')?.querySelector('p')?.textContent;
      const etape = texte?.split(/ de | : |…/)[0];
      if (etape && !(etape in etapes)) etapes[etape] = performance.now() - debut;
    };
    const observateur = new MutationObserver(suivre);
    observateur.observe(document.body, { childList: true, subtree: true, characterData: true });
    const debut = performance.now();
    element('document-produire-pdf').click();
    const attendu = nombre + ' bulletin(s) de Novembre 2026 en un seul PDF.';
    const fin = await attendre(
      () => !element('dialogue-document-periode') &&
        (element('message-info-module')?.textContent ?? '').includes(attendu),
    );
    observateur.disconnect();
    rendre({ duree: fin - debut, etapes });`,
};

const texteScript = (nom) => scriptPage(OUTILS, SCRIPTS[nom]);

/** Programme ou MiniBrowser, à la taille de la page de Chromium. */
async function fenetreWebKit(nom, binaire, adresse) {
  const moteur = await ouvrirWebKit({
    nom,
    prefixe: 'tandik-bench-bulletins-',
    binaire,
    adresse,
    texteScript,
  });
  await moteur.session.taille(1200, 800);
  return moteur;
}

async function mesurer(moteur) {
  await moteur.executer('creerProprietaire', [PIN]);
  const mesures = [];
  let ecrits = 0;
  for (const [nombre, images] of [...TAILLES.map((n) => [n, false]), [TAILLES.at(-1), true]]) {
    await moteur.executer('remplir', [nombre * 4 - ecrits, ecrits]);
    ecrits = nombre * 4;
    if (images) await moteur.executer('images');
    await rechargerPuisAccueil(moteur);
    // Tas de la page avant le premier document puis après le dernier (WebKitGTK seulement).
    const tasAvant = await moteur.tasMo?.();
    const premier = await moteur.executer('lot', [nombre]);
    const suivants = [];
    for (let i = 0; i < SUIVANTS; i++) suivants.push(await moteur.executer('lot', [nombre]));
    const median = suivants.find((s) => s.duree === mediane(suivants.map((x) => x.duree)));
    const tasApres = await moteur.tasMo?.();
    mesures.push({ nombre, images, premier, suivant: median, tasAvant, tasApres });
    console.log(
      `  ${moteur.nom}, ${nombre}${images ? ' avec images' : ''} : premier ${s(premier.duree)}, suivants ${suivants.map((x) => s(x.duree)).join(' / ')}`,
    );
  }
  return mesures;
}

const s = (ms) => `${(ms / 1000).toFixed(2)} s`;
const etapes = (e) =>
  Object.entries(e)
    .sort(([, a], [, b]) => a - b)
    .map(([nom, t]) => `${nom} ${s(t)}`)
    .join(', ');

const dossier = await construire();
const serveur = await servir(dossier);
const adresse = `http://127.0.0.1:${serveur.address().port}/`;
const fabriques = [
  ...(executable ? [() => fenetreWebKit('vrai programme (client intégré)', executable)] : []),
  ...(existsSync(MINIBROWSER)
    ? [() => fenetreWebKit('WebKitGTK (MiniBrowser, client de la copie)', MINIBROWSER, adresse)]
    : []),
  () => ouvrirChromium({ nom: 'Chromium sans tête', adresse, texteScript }),
];
const resultats = [];
try {
  for (const fabrique of fabriques) {
    const moteur = await fabrique();
    try {
      resultats.push({ nom: moteur.nom, mesures: await mesurer(moteur) });
    } finally {
      await moteur.fermer();
    }
  }
} finally {
  serveur.close();
  rmSync(dossier, { recursive: true, force: true });
}

const reference = resultats.at(-1);
console.log(
  `\nBulletins de novembre en un PDF (charge ${loadavg()[0].toFixed(1)} ; machine partagée : chiffres indicatifs)`,
);
for (const { nom, mesures } of resultats) {
  for (const [i, m] of mesures.entries()) {
    const r = reference.mesures[i];
    console.log(
      `  ${nom}, ${m.nombre} bulletins${m.images ? ' (logo, signature, cachet)' : ''} : premier ${s(m.premier.duree)} (${(m.premier.duree / r.premier.duree).toFixed(1)}× Chromium), ` +
        `suivants ${s(m.suivant.duree)} (${(m.suivant.duree / r.suivant.duree).toFixed(1)}× Chromium)`,
    );
    if (m.tasAvant !== undefined) {
      console.log(
        `      tas de la page après collecte complète : ${m.tasAvant.toFixed(0)} Mo avant le premier document, ${m.tasApres.toFixed(0)} Mo après le dernier`,
      );
    }
    console.log(`      étapes du premier : ${etapes(m.premier.etapes)}`);
    console.log(`      étapes d'un suivant : ${etapes(m.suivant.etapes)}`);
  }
}
