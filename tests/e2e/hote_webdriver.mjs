// Bout en bout sur le vrai programme : WebKitWebDriver lance l'hôte sous Xvfb et pilote sa vue.
// Usage : node hote_webdriver.mjs <exécutable tandik> <dossier dist>
import { piloterDansMaisonTemporaire } from './pilote_webdriver.mjs';
import { readFileSync, existsSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { test } from 'node:test';

const [executable, dist] = process.argv.slice(2);
const { pilote, maison } = await piloterDansMaisonTemporaire('tandik-e2e-');

const appelHote = `const fin = arguments[arguments.length-1];
  window.tandikHote.appeler(arguments[0], arguments[1])
    .then((v) => fin({ ok: true, valeur: v }), (e) => fin({ ok: false, erreur: String(e && e.message || e) }));`;

test('le programme sert le client intégré, garde ses données et répond par le pont', async (t) => {
  let session = await pilote.ouvrirSession(executable);

  await t.test('la page vient de la table intégrée, sous l’origine de l’hôte', async () => {
    assert.equal(await session.url(), 'tandik://app/index.html');
    const page = await session.script(
      `const fin = arguments[arguments.length-1];
       fetch('/favicon.svg').then((r) => r.text()).then((favicon) => fin({
         titre: document.title, favicon, securise: window.isSecureContext,
         crypto: typeof crypto.subtle?.digest, stockage: typeof localStorage.setItem }));`,
    );
    assert.equal(page.titre, 'TANDIK Rodarev OD Aze — Application hors ligne TANDIK');
    assert.equal(page.favicon, readFileSync(join(dist, 'favicon.svg'), 'utf8'));
    assert.equal(page.securise, true);
    assert.equal(page.crypto, 'function');
  });

  await t.test('le pont écrit un fichier dans Documents et rend son chemin complet', async () => {
    const resultat = await session.script(appelHote, [
      'enregistrer_fichier_local',
      {
        dossierApp: 'TANDIK Rodarev OD Aze',
        nomFichier: 'essai.pdf',
        contenuBase64: Buffer.from('bonjour').toString('base64'),
        ouvrirApres: false,
      },
    ]);
    const attendu = join(maison, 'Documents', 'TANDIK Rodarev OD Aze', 'essai.pdf');
    assert.deepEqual(resultat, { ok: true, valeur: attendu });
    assert.equal(readFileSync(attendu, 'utf8'), 'bonjour');
    assert.deepEqual(readdirSync(join(maison, 'Documents')), ['TANDIK Rodarev OD Aze']);
  });

  await t.test('un argument mal typé ou une commande inconnue rejettent', async () => {
    const malType = await session.script(appelHote, [
      'enregistrer_fichier_local',
      {
        dossierApp: 'x',
        nomFichier: 'y.pdf',
        contenuBase64: 'QQ==',
        ouvrirApres: 'oui',
      },
    ]);
    assert.equal(malType.ok, false);
    assert.match(malType.erreur, /enregistrer_fichier_local.*ouvrirApres/);
    assert.equal(existsSync(join(maison, 'Documents', 'x')), false);
    const inconnue = await session.script(appelHote, ['formater_disque', {}]);
    assert.equal(inconnue.ok, false);
    assert.match(inconnue.erreur, /Commande inconnue/);
  });

  await t.test('une valeur écrite dans IndexedDB survit au redémarrage du programme', async () => {
    const ecrire = `const fin = arguments[arguments.length-1];
      const o = indexedDB.open('essai-persistance', 1);
      o.onupgradeneeded = () => o.result.createObjectStore('valeurs');
      o.onsuccess = () => { const tx = o.result.transaction('valeurs', 'readwrite');
        tx.objectStore('valeurs').put('conservée', 'cle'); tx.oncomplete = () => fin(true); };
      o.onerror = () => fin(String(o.error));`;
    assert.equal(await session.script(ecrire), true);
    await session.fermer();

    session = await pilote.ouvrirSession(executable);
    const lire = `const fin = arguments[arguments.length-1];
      const o = indexedDB.open('essai-persistance', 1);
      o.onupgradeneeded = () => o.result.createObjectStore('valeurs');
      o.onsuccess = () => { const r = o.result.transaction('valeurs').objectStore('valeurs').get('cle');
        r.onsuccess = () => fin(r.result ?? null); };
      o.onerror = () => fin(String(o.error));`;
    assert.equal(await session.script(lire), 'conservée');
    assert.ok(existsSync(join(maison, 'donnees', 'cg.rodarev.rezurav-ed')));
  });

  await session.fermer();
});
