// Le pont vers l'hôte n'obéit qu'au document principal de l'application : un cadre data: ou un
// cadre srcdoc en bac à sable reçoit une erreur, la page garde le pont ; la politique de
// sécurité refuse les scripts injectés et l'évaluation de texte.
// Usage : node pont_webdriver.mjs <exécutable tandik> <dossier dist>
import { piloterDansMaisonTemporaire } from './pilote_webdriver.mjs';
import assert from 'node:assert/strict';
import { test } from 'node:test';

const [executable] = process.argv.slice(2);
const { pilote } = await piloterDansMaisonTemporaire('tandik-e2e-');

const appelHote = `const fin = arguments[arguments.length-1];
  window.tandikHote.appeler('etat_serveur_wifi', {})
    .then((v) => fin({ ok: true, valeur: v }), (e) => fin({ ok: false, erreur: String(e && e.message || e) }));`;

// Toutes les voies qu'un script de cadre pourrait prendre vers l'hôte ; chacune doit échouer.
const sondeCadre = `const fin = arguments[arguments.length-1];
  const appel = JSON.stringify({ numero: 1, nom: 'etat_serveur_wifi', arguments: {} });
  const essayer = (voie) => new Promise((resoudre) => {
    try {
      Promise.resolve(voie()).then(() => resoudre('accepté'), () => resoudre('erreur'));
    } catch {
      resoudre('erreur');
    }
  });
  Promise.all([
    essayer(() => window.tandikHote.appeler('etat_serveur_wifi', {})),
    essayer(() => window.webkit.messageHandlers.tandik.postMessage(appel)),
    essayer(() => window.parent.tandikHote.appeler('etat_serveur_wifi', {})),
    essayer(() => window.parent.document.dispatchEvent(
      new CustomEvent('tandik-pont-appel', { detail: appel }))),
  ]).then(fin);`;

const creerCadre = `const [id, attributs] = arguments;
  const fin = arguments[arguments.length-1];
  const cadre = document.createElement('iframe');
  cadre.id = id;
  for (const [nom, valeur] of Object.entries(attributs)) cadre.setAttribute(nom, valeur);
  cadre.addEventListener('load', () => fin(cadre), { once: true });
  document.body.append(cadre);`;

test('seul le document principal de l’application appelle le pont', async (t) => {
  const session = await pilote.ouvrirSession(executable);

  await t.test('la page appelle le pont', async () => {
    const resultat = await session.script(appelHote);
    assert.equal(resultat.ok, true, resultat.erreur);
    assert.equal(JSON.parse(resultat.valeur).actif, false);
  });

  await t.test(
    'un cadre srcdoc en bac à sable reçoit une erreur par toutes les voies',
    async () => {
      const cadre = await session.script(creerCadre, [
        'cadre-srcdoc',
        { sandbox: 'allow-scripts', srcdoc: '<p>cadre</p>' },
      ]);
      await session.entrerCadre(cadre);
      try {
        assert.deepEqual(await session.script(sondeCadre), [
          'erreur',
          'erreur',
          'erreur',
          'erreur',
        ]);
      } finally {
        await session.sortirCadre();
      }
    },
  );

  // La politique refuse le document data: : son script ne tourne jamais, et le cadre vide qui le
  // remplace n'a pas de canal vers l'hôte (les voies par le parent, ouvertes au seul pilote qui
  // s'y exécute, ne concernent pas une page).
  await t.test('un cadre data: ne s’exécute pas et n’a aucun canal vers l’hôte', async () => {
    const cadre = await session.script(
      `const fin = arguments[arguments.length-1];
       window.addEventListener('message', (e) => { window.messageDuCadre = e.data; });
       const cadre = document.createElement('iframe');
       cadre.src = 'data:text/html,' + encodeURIComponent(
         "<script>parent.postMessage(typeof webkit === 'undefined' ? 'sans canal' : 'canal', '*')</scr" + "ipt>");
       cadre.addEventListener('load', () => setTimeout(() => fin(cadre), 300), { once: true });
       document.body.append(cadre);`,
    );
    assert.equal(await session.script('arguments[0](window.messageDuCadre ?? null)'), null);
    await session.entrerCadre(cadre);
    try {
      assert.deepEqual((await session.script(sondeCadre)).slice(0, 2), ['erreur', 'erreur']);
    } finally {
      await session.sortirCadre();
    }
  });

  await t.test('la page garde le pont après les essais des cadres', async () => {
    const resultat = await session.script(appelHote);
    assert.equal(resultat.ok, true, resultat.erreur);
  });

  await t.test('un script injecté ou une évaluation de texte ne s’exécutent pas', async () => {
    const resultat = await session.script(`const fin = arguments[arguments.length-1];
      const script = document.createElement('script');
      script.textContent = 'window.injecte = true';
      document.body.append(script);
      let evaluation = 'exécutée';
      try { eval('1'); } catch { evaluation = 'refusée'; }
      setTimeout(() => fin({ injecte: window.injecte === true, evaluation }), 100);`);
    assert.deepEqual(resultat, { injecte: false, evaluation: 'refusée' });
  });

  await session.fermer();
});
