// Le pont vers l'hôte n'obéit qu'au document principal de l'application : un cadre data:, blob:
// ou srcdoc en bac à sable reçoit une erreur, la page garde le pont, le cadre d'impression reste
// permis ; la politique de sécurité refuse les scripts injectés et l'évaluation de texte.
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
    essayer(() => fetch('tandik://app/_pont/maj_snapshot_wifi', { method: 'POST', body: '{}' })
      .then((reponse) => { if (!reponse.ok) throw new Error(); })),
  ]).then(fin);`;

// Appel d'une commande de l'hôte par la page ; rend son résultat ou son message d'erreur.
const appelPage = `const [nom, args] = arguments;
  const fin = arguments[arguments.length-1];
  window.tandikHote.appeler(nom, args)
    .then((v) => fin({ ok: true, valeur: v }), (e) => fin({ ok: false, erreur: String(e && e.message || e) }));`;

const revision = async (session) => {
  const resultat = await session.script(appelHote);
  return JSON.parse(resultat.valeur).revision;
};

// Les cadres d'un essai sont retirés à sa fin : tant qu'un cadre de l'origine qui peut exécuter des
// scripts est là, le pont refuse tout appel, même de la page.
const retirerCadres = `document.querySelectorAll('iframe').forEach((c) => c.remove());
  arguments[arguments.length-1](true);`;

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
      const avant = await revision(session);
      await session.entrerCadre(cadre);
      try {
        assert.deepEqual(await session.script(sondeCadre), [
          'erreur',
          'erreur',
          'erreur',
          'erreur',
          'erreur',
        ]);
      } finally {
        await session.sortirCadre();
      }
      await session.script(retirerCadres);
      assert.equal(await revision(session), avant, 'instantané reçu d’un cadre');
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
    await session.script(retirerCadres);
  });

  // Un document blob: de la même origine, dans un cadre, atteindrait le pont de la page par le
  // parent. Il ne se charge pas ; et tant qu'un cadre qui peut exécuter des scripts de l'origine
  // est là, le pont ne sert aucun appel, même pas celui du pilote qui s'y exécute.
  await t.test('un cadre blob: de la même origine n’atteint pas l’hôte', async () => {
    const avant = await revision(session);
    const cadre = await session.script(
      `const fin = arguments[arguments.length-1];
       window.addEventListener('message', (e) => { window.messageDuBlob = e.data; });
       const appel = JSON.stringify({ numero: 1, nom: 'maj_snapshot_wifi', arguments: { snapshotJson: '{}' } });
       const html = '<script>' +
         "parent.tandikHote.appeler('maj_snapshot_wifi', { snapshotJson: '{}' }).catch(() => {});" +
         "parent.document.dispatchEvent(new parent.CustomEvent('tandik-pont-appel', { detail: " + appel + " }));" +
         "parent.postMessage('a tourné', '*');" +
         '</scr' + 'ipt>';
       const cadre = document.createElement('iframe');
       cadre.src = URL.createObjectURL(new Blob([html], { type: 'text/html' }));
       cadre.addEventListener('load', () => fin(cadre), { once: true });
       document.body.append(cadre);`,
    );
    await session.entrerCadre(cadre);
    try {
      const [, , parLeParent] = await session.script(sondeCadre);
      assert.equal(parLeParent, 'erreur');
    } finally {
      await session.sortirCadre();
    }
    const { messageDuBlob, refus } = await session.script(
      `const fin = arguments[arguments.length-1];
       window.tandikHote.appeler('etat_serveur_wifi', {}).then(
         () => fin({ messageDuBlob: window.messageDuBlob ?? null, refus: null }),
         (e) => fin({ messageDuBlob: window.messageDuBlob ?? null, refus: e.message }));`,
    );
    assert.equal(messageDuBlob, null);
    assert.equal(refus, "Commande refusée : cette page n'appartient pas à l'application.");
    await session.script(retirerCadres);
    assert.equal(await revision(session), avant, 'instantané reçu d’un cadre blob:');
  });

  // Le cadre d'impression (vide, en bac à sable sans scripts) s'écrit toujours, et le pont reste
  // ouvert pendant qu'il est là.
  await t.test('le cadre d’impression reste permis', async () => {
    const resultat = await session.script(
      `const fin = arguments[arguments.length-1];
       const cadre = document.createElement('iframe');
       cadre.setAttribute('sandbox', 'allow-same-origin allow-modals');
       document.body.append(cadre);
       cadre.contentDocument.open();
       cadre.contentDocument.write('<p>Feuille à imprimer</p>');
       cadre.contentDocument.close();
       const texte = cadre.contentDocument.body.textContent;
       window.tandikHote.appeler('etat_serveur_wifi', {}).then(
         () => { cadre.remove(); fin({ texte, pont: 'ouvert' }); },
         (e) => { cadre.remove(); fin({ texte, pont: e.message }); });`,
    );
    assert.deepEqual(resultat, { texte: 'Feuille à imprimer', pont: 'ouvert' });
  });

  // Un long texte voyage en corps de requête : il arrive octet pour octet (la lecture relève
  // l'erreur à la position attendue en UTF-8).
  await t.test('un long argument arrive intact par requête, accents et emoji compris', async () => {
    const resultat = await session.script(`const fin = arguments[arguments.length-1];
      const debut = '{"app_nom":"' + 'é€😀 « ok » '.repeat(250000) + '","x":';
      window.tandikHote.appeler('maj_snapshot_wifi', { snapshotJson: debut + '}' }).then(
        () => fin({ erreur: 'accepté' }),
        (e) => fin({
          erreur: e.message,
          octets: new TextEncoder().encode(debut).length,
        }));`);
    assert.match(resultat.erreur, /^Snapshot JSON invalide : .* \(octet (\d+)\)$/);
    assert.equal(Number(/octet (\d+)/.exec(resultat.erreur)[1]), resultat.octets);
    assert.ok(resultat.octets > 4_000_000, String(resultat.octets));

    const avant = await revision(session);
    const instantane = {
      app_nom: 'Société « Été » 😀',
      tables: {
        personnel: Array.from({ length: 20000 }, (_, i) => ({
          id: `f${i}`,
          nom: `Élodie ${i} 😀`,
        })),
      },
    };
    const maj = await session.script(appelPage, [
      'maj_snapshot_wifi',
      { snapshotJson: JSON.stringify(instantane) },
    ]);
    assert.equal(maj.ok, true, maj.erreur);
    assert.deepEqual(JSON.parse(maj.valeur), { ok: true, revision: avant + 1 });
  });

  // Sans le jeton que seul le script du pont détient, une requête de la page elle-même est
  // refusée, pour une commande à long texte comme pour une autre, et ne change rien.
  await t.test('une requête sans le jeton du pont est refusée sans effet', async () => {
    const avant = await revision(session);
    const reponses = await session.script(`const fin = arguments[arguments.length-1];
      const envoyer = (commande, enTetes) =>
        fetch('tandik://app/_pont/' + commande, { method: 'POST', headers: enTetes, body: '{}' })
          .then(async (r) => ({ statut: r.status, texte: await r.text() }));
      Promise.all([
        envoyer('maj_snapshot_wifi', {}),
        envoyer('maj_snapshot_wifi', { 'Tandik-Jeton': '0'.repeat(64) }),
        envoyer('etat_serveur_wifi', {}),
      ]).then(fin);`);
    for (const reponse of reponses)
      assert.deepEqual(reponse, {
        statut: 400,
        texte: "Commande refusée : cette page n'appartient pas à l'application.",
      });
    assert.equal(await revision(session), avant);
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
