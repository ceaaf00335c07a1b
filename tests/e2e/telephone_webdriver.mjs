// Équipe sur le réseau local avec de vraies pièces : le vrai programme (poste principal, piloté
// par WebKitWebDriver) partage ses données, et Chromium joue le téléphone du collaborateur. Le
// téléphone ouvre le serveur sous un nom qui n'est pas un contexte sûr, comme sur le Wi-Fi du
// bureau : ni WebCrypto ni crypto.randomUUID n'y existent. Tout passe par la boucle locale.
// Usage : node telephone_webdriver.mjs <exécutable tandik> <dossier dist> <dossier des captures>
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { lancerChromium } from '../../bench/chromium.mjs';
import {
  attendre,
  cliquer,
  creerProprietaire,
  piloterDansMaisonTemporaire,
  quandElement,
  saisir,
} from './pilote_webdriver.mjs';

const [executable, , dossierCaptures] = process.argv.slice(2);

// Le serveur de l'hôte n'écoute qu'en bouclage, sur un port propre à ce passage, et s'annonce
// sous un nom (résolu par Chromium vers la boucle locale) : l'en-tête Host est celui d'un
// téléphone qui suit le lien d'invitation.
const PORT_ESSAI = 48000 + (process.pid % 1000);
process.env.TANDIK_WIFI_ECOUTE_ESSAI = `127.0.0.1:${PORT_ESSAI}`;
process.env.TANDIK_WIFI_NOM_ESSAI = 'bureau.test';
const { pilote } = await piloterDansMaisonTemporaire('tandik-e2e-telephone-');

// Seul « bureau.test » se résout, vers la boucle locale ; tout autre nom échoue.
const navigateur = await lancerChromium([
  '--host-resolver-rules=MAP bureau.test 127.0.0.1, MAP * ~NOTFOUND',
]);
after(() => navigateur.close());

const AGENT_ANDROID =
  'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36';
const AGENT_IPHONE =
  'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
const ATTENTE = 20_000;
const ATTENTE_CONNEXION = 120_000;
const telephones = new Map();

// --- Poste principal (WebKitWebDriver) ---------------------------------------------------------

const lireTexte = `const e = document.querySelector(arguments[0]);
  arguments[arguments.length - 1](e ? e.textContent : null);`;
const choisir = `${quandElement}
  const [selecteur, valeur] = arguments;
  const fin = arguments[arguments.length - 1];
  quandElement(selecteur).then((liste) => {
    liste.value = valeur;
    liste.dispatchEvent(new Event('change', { bubbles: true }));
    fin(liste.value);
  });`;
// Clique le bouton de ce texte dans la ligne de tableau qui contient la marque.
const cliquerDansLigne = `const [marque, texteBouton] = arguments;
  const ligne = [...document.querySelectorAll('tr')].find((l) => l.textContent.includes(marque));
  const bouton = ligne && [...ligne.querySelectorAll('button')]
    .find((b) => b.textContent.trim() === texteBouton);
  if (bouton) bouton.click();
  arguments[arguments.length - 1](!!bouton);`;
// Entrées du journal affiché : utilisateur, action et cible stockées (en infobulle sous les mots
// lisibles).
const lireJournal = `const lignes = [...document.querySelectorAll('[data-testid="ecran-journal"] tbody tr')];
  arguments[arguments.length - 1](lignes.map((l) => ({
    utilisateur: l.querySelector('.col-utilisateur')?.textContent ?? '',
    action: l.querySelector('.action-journal')?.title ?? '',
    cible: l.querySelector('.col-cible')?.title ?? '',
  })));`;

/** Répète `lire` jusqu'à ce que `accepte` soit vrai ; échoue avec la dernière valeur lue. */
async function attendreQue(description, lire, accepte, delai = ATTENTE) {
  const fin = Date.now() + delai;
  let valeur;
  for (;;) {
    valeur = await lire();
    if (accepte(valeur)) return valeur;
    if (Date.now() > fin)
      throw new Error(
        `${description} : non obtenu en ${delai} ms (dernier : ${JSON.stringify(valeur)})`,
      );
    await new Promise((r) => setTimeout(r, 200));
  }
}

const texteDe = (session, selecteur) => session.script(lireTexte, [selecteur]);
const attendreTexte = (session, selecteur, accepte, delai) =>
  attendreQue(
    selecteur,
    () => texteDe(session, selecteur),
    (t) => t !== null && accepte(t),
    delai,
  );

async function ouvrirEcran(session, ecran) {
  await session.script(cliquer, [`[data-testid="nav-${ecran}"]`]);
}

async function creerCollaborateur(session, { nom, identifiant, motDePasse, pin, role }) {
  await session.script(saisir, ['[data-testid="collab-nom"]', nom]);
  await session.script(saisir, ['[data-testid="collab-id"]', identifiant]);
  await session.script(saisir, ['[data-testid="collab-mdp"]', motDePasse]);
  await session.script(saisir, ['[data-testid="collab-pin"]', pin]);
  assert.equal(await session.script(choisir, ['[data-testid="collab-role"]', role]), role);
  // Le message de la création précédente ne compte pas.
  const avant = await texteDe(session, '[data-testid="message-equipe"]');
  await session.script(cliquer, ['[data-testid="btn-creer-collab"]']);
  const message = await attendreTexte(
    session,
    '[data-testid="message-equipe"]',
    (t) => t !== avant && t.startsWith('Collaborateur créé'),
  );
  const code = await attendreTexte(session, '[data-testid="code-invitation-genere"]', (t) =>
    /^\d{6}$/.test(t),
  );
  assert.equal(
    message,
    `Collaborateur créé (premier accès protégé). Invitation ${code} valable 15 minutes prête.`,
  );
  return code;
}

/** Relit le journal (l'écran le charge à son ouverture) jusqu'à l'entrée attendue. */
async function attendreAuJournal(session, accepte, description) {
  return attendreQue(
    `journal du poste principal : ${description}`,
    async () => {
      await ouvrirEcran(session, 'accueil');
      await ouvrirEcran(session, 'journal');
      await attendre(session, '[data-testid="ecran-journal"]');
      return session.script(lireJournal);
    },
    (entrees) => entrees.some(accepte),
  );
}

async function basculerPartage(session, actif) {
  await ouvrirEcran(session, 'equipe');
  await attendre(session, '[data-testid="btn-toggle-wifi"]');
  await session.script(cliquer, ['[data-testid="btn-toggle-wifi"]']);
  return attendreTexte(session, '[data-testid="badge-serveur-wifi"]', (t) =>
    actif ? t.startsWith('Actif · ') : t === 'Serveur Wi-Fi arrêté',
  );
}

// --- Téléphone (Chromium) ----------------------------------------------------------------------

async function ouvrirTelephone(nom, agent) {
  const contexte = await navigateur.newContext({
    viewport: { width: 360, height: 740 },
    locale: 'fr-FR',
    userAgent: agent,
    hasTouch: true,
  });
  const page = await contexte.newPage();
  page.setDefaultTimeout(ATTENTE);
  telephones.set(nom, page);
  return page;
}

const par = (page, testId) => page.getByTestId(testId);

async function attendreTexteTelephone(page, testId, accepte, delai = ATTENTE) {
  return attendreQue(
    `téléphone, ${testId}`,
    async () =>
      (await par(page, testId).count()) ? par(page, testId).first().textContent() : null,
    (t) => t !== null && accepte(t),
    delai,
  );
}

/** Lien d'invitation, code validé, premier accès personnalisé : le téléphone entre dans l'équipe. */
async function rejoindre(page, base, code, { identifiant, nom, motDePasse, pin }) {
  await page.goto(`${base}/rejoindre-equipe?invite=${code}`);
  await par(page, 'ecran-rejoindre-equipe').waitFor();
  assert.deepEqual(
    await page.evaluate(() => ({
      sur: window.isSecureContext,
      subtle: typeof globalThis.crypto?.subtle,
      uuid: typeof globalThis.crypto?.randomUUID,
    })),
    { sur: false, subtle: 'undefined', uuid: 'undefined' },
  );
  assert.equal(await par(page, 'wifi-input-code').inputValue(), code);
  await par(page, 'btn-verifier-invitation-wifi').click();
  await attendreTexteTelephone(
    page,
    'info-rejoindre',
    (t) =>
      t ===
      `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`,
  );
  assert.equal(await par(page, 'wifi-login-identifiant').inputValue(), identifiant);
  await par(page, 'wifi-login-mdp').fill(motDePasse);
  await par(page, 'wifi-login-pin').fill(pin);
  await par(page, 'bloc-personnalisation-premier-acces').waitFor();
  await par(page, 'wifi-new-mdp').fill(`${motDePasse}-perso`);
  await par(page, 'wifi-new-mdp-confirm').fill(`${motDePasse}-perso`);
  const nouveauPin = [...pin].reverse().join('');
  await par(page, 'wifi-new-pin').fill(nouveauPin);
  await par(page, 'wifi-new-pin-confirm').fill(nouveauPin);
  await par(page, 'btn-connexion-collaborateur-wifi').click();
  await par(page, 'banniere-wifi-secondaire').waitFor({ timeout: ATTENTE_CONNEXION });
  await attendreTexteTelephone(
    page,
    'statut-wifi-secondaire',
    (t) => t === 'Connecté au Wi-Fi équipe',
  );
  assert.match(await par(page, 'banniere-wifi-secondaire').textContent(), new RegExp(nom));
}

async function ouvrirModuleTelephone(page) {
  await par(page, 'bas-module1').click();
  await par(page, 'recherche-module1').waitFor();
}

/** Nouveau dossier salarié saisi sur le téléphone ; rend son matricule. */
async function creerDossier(page, marque) {
  await ouvrirModuleTelephone(page);
  await par(page, 'ajouter-module1').click();
  const champs = {
    matricule_rh: `MAT-${marque}`,
    nom_complet: `Salarié ${marque}`,
    poste: 'Poste initial',
    telephone: '06 000 00 00',
    numero_cnss: `CNSS-${marque}`,
    montant_attendu: '250 000',
    montant_verse: '0',
  };
  for (const [cle, valeur] of Object.entries(champs)) await par(page, `champ-${cle}`).fill(valeur);
  await par(page, 'champ-date_naissance').fill('');
  await par(page, 'champ-date_naissance').pressSequentially('05032024');
  await par(page, 'bouton-enregistrer').click();
  await attendreTexteTelephone(page, 'liste-module1', (t) => t.includes(champs.matricule_rh));
  return champs.matricule_rh;
}

async function ouvrirModificationTelephone(page, matricule) {
  await ouvrirModuleTelephone(page);
  await par(page, 'liste-module1')
    .locator('tr', { hasText: matricule })
    .getByTestId('btn-actions-ligne-module1')
    .click();
  await par(page, 'modifier-ligne-module1').click();
  await par(page, 'champ-poste').waitFor();
}

/** Requête au serveur depuis la page du téléphone, avec le jeton de sa session. */
async function requeteAvecJeton(page, chemin, corps) {
  return page.evaluate(
    async ([c, b]) => {
      const jeton = sessionStorage.getItem('tandik-wifi-secondary-token') ?? '';
      const reponse = await fetch(c, {
        method: b === undefined ? 'GET' : 'POST',
        headers: { Authorization: `Bearer ${jeton}`, 'Content-Type': 'application/json' },
        body: b === undefined ? undefined : JSON.stringify(b),
        cache: 'no-store',
      });
      return { statut: reponse.status, corps: await reponse.json() };
    },
    [chemin, corps],
  );
}

const fichesServeur = async (page) =>
  (await requeteAvecJeton(page, '/api/wifi/snapshot')).corps.tables?.dossiers_salaries ?? [];

const couleurBanniere = (page) =>
  par(page, 'banniere-wifi-secondaire').evaluate((e) => getComputedStyle(e).backgroundColor);

// --- Le scénario -------------------------------------------------------------------------------

/** Une étape du scénario : son nom précède l'erreur, et les suivantes ne s'exécutent pas. */
async function etape(nom, faire) {
  const debut = Date.now();
  try {
    await faire();
  } catch (erreur) {
    erreur.message = `${nom} : ${erreur.message}`;
    throw erreur;
  }
  console.log(`✔ ${nom} (${Date.now() - debut} ms)`);
}

test('un téléphone rejoint l’équipe, écrit, arbitre un conflit et travaille hors ligne', async (t) => {
  const session = await pilote.ouvrirSession(executable);
  let base = '';
  let codeAwa = '';
  let codeLea = '';
  let matricule = '';
  const awa = { identifiant: 'awa', nom: 'Awa Ngoma', motDePasse: 'initial-awa', pin: '135790' };
  const lea = { identifiant: 'lea', nom: 'Léa Mbemba', motDePasse: 'initial-lea', pin: '864201' };

  try {
    await etape('le poste principal crée deux collaborateurs et partage ses données', async () => {
      await creerProprietaire(session);
      await attendre(session, '[data-testid="nav-equipe"]');
      await ouvrirEcran(session, 'equipe');
      await attendre(session, '[data-testid="ecran-equipe"]');
      codeAwa = await creerCollaborateur(session, { ...awa, pin: awa.pin, role: 'operateur' });
      codeLea = await creerCollaborateur(session, { ...lea, pin: lea.pin, role: 'lecteur' });
      const badge = await basculerPartage(session, true);
      const adresse = badge.slice('Actif · '.length);
      assert.match(adresse, /^http:\/\/bureau\.test:\d+$/);
      // L'invitation affichée désigne désormais le serveur (après l'entrée au journal).
      await attendreTexte(
        session,
        '[data-testid="lien-invitation-genere"]',
        (x) => x === `${adresse}/rejoindre-equipe?invite=${codeLea}`,
      );
      base = adresse;
    });

    const telephone = await ouvrirTelephone('operateur', AGENT_ANDROID);

    await etape('le téléphone rejoint l’équipe par le lien et personnalise ses accès', async () => {
      await rejoindre(telephone, base, codeAwa, awa);
      // Le poste principal voit l'appareil et le compte personnalisé.
      await ouvrirEcran(session, 'equipe');
      await attendreTexte(
        session,
        '[data-testid="ecran-equipe"]',
        (x) => x.includes('Awa Ngoma (awa)') && x.includes('Téléphone / Tablette Android'),
      );
      await attendreQue(
        'premier accès de awa personnalisé sur le poste principal',
        () => session.script(lireTexte, ['tr[data-identifiant="awa"]']),
        (x) => x !== null && x.includes('Personnalisé') && !x.includes('À personnaliser'),
      );
    });

    await etape('l’écran Équipe du poste principal n’existe pas sur le téléphone', async () => {
      assert.equal(await par(telephone, 'nav-equipe').count(), 0);
      await par(telephone, 'btn-nav-plus').click();
      const menu = telephone.locator('.tiroir-conteneur');
      await menu.getByText('Aide', { exact: true }).waitFor();
      assert.equal(await menu.getByText('Équipe & Wi-Fi').count(), 0);
      // Retour, comme le geste système du téléphone : le menu se referme.
      await telephone.evaluate(() => window.dispatchEvent(new Event('tandik-back')));
      await menu.waitFor({ state: 'detached' });
      assert.equal(await par(telephone, 'ecran-equipe').count(), 0);
    });

    await etape(
      'une fiche créée sur le téléphone arrive au journal sous le nom du collaborateur',
      async () => {
        matricule = await creerDossier(telephone, 'tel1');
        const [fiche] = (await fichesServeur(telephone)).filter(
          (f) => f.matricule_rh === matricule,
        );
        assert.ok(fiche, 'fiche absente du serveur');
        const debut = Date.now();
        await attendreAuJournal(
          session,
          (e) =>
            e.utilisateur === 'awa' &&
            e.action === 'CREATION' &&
            e.cible === `dossiers_salaries:${fiche.id}`,
          'création par awa',
        );
        t.diagnostic(`création visible au journal du poste principal en ${Date.now() - debut} ms`);
      },
    );

    await etape(
      'une fiche modifiée des deux côtés : le conflit 409 se règle sur le téléphone',
      async () => {
        await ouvrirModificationTelephone(telephone, matricule);
        // Le poste principal modifie la même fiche pendant que le téléphone la tient ouverte.
        await ouvrirEcran(session, 'module1');
        await attendre(session, '[data-testid="modifier-ligne-module1"]');
        await session.script(cliquer, ['[data-testid="modifier-ligne-module1"]']);
        await attendre(session, '[data-testid="champ-poste"]');
        await session.script(saisir, ['[data-testid="champ-poste"]', 'Poste bureau']);
        await session.script(cliquer, ['[data-testid="bouton-enregistrer"]']);
        await attendreTexte(session, '[data-testid="message-info-module"]', (x) =>
          x.includes('Modifications enregistrées.'),
        );
        await attendreQue(
          'version 2 du poste principal sur le serveur',
          () => fichesServeur(telephone),
          (fiches) =>
            fiches.some((f) => f.matricule_rh === matricule && f.poste === 'Poste bureau'),
        );

        await par(telephone, 'champ-poste').fill('Poste téléphone');
        await par(telephone, 'bouton-enregistrer').click();
        const fenetre = par(telephone, 'modal-conflits-sync');
        await fenetre.waitFor();
        const texte = await fenetre.textContent();
        for (const attendu of ['Conflit Wi-Fi (HTTP 409)', 'Poste bureau', 'Poste téléphone'])
          assert.ok(texte.includes(attendu), `« ${attendu} » absent de la fenêtre de conflit`);
        await par(telephone, 'conflit-garder-local').click();
        await fenetre.waitFor({ state: 'detached' });

        // La version du téléphone, forcée, l'emporte des deux côtés.
        await attendreQue(
          'version du téléphone sur le serveur',
          () => fichesServeur(telephone),
          (fiches) =>
            fiches.some((f) => f.matricule_rh === matricule && f.poste === 'Poste téléphone'),
        );
        await attendreAuJournal(
          session,
          (e) => e.utilisateur === 'awa' && e.action === 'MODIFICATION',
          'modification forcée par awa',
        );
        await attendreQue(
          'liste du poste principal',
          async () => {
            await ouvrirEcran(session, 'accueil');
            await ouvrirEcran(session, 'module1');
            await attendre(session, '[data-testid="liste-module1"]');
            return texteDe(session, '[data-testid="liste-module1"]');
          },
          (x) => x !== null && x.includes('Poste téléphone'),
        );
      },
    );

    await etape(
      'coupé du poste principal, le téléphone garde sa saisie et la rejoue au retour',
      async () => {
        await basculerPartage(session, false);
        await attendreTexteTelephone(
          telephone,
          'statut-wifi-secondaire',
          (x) => x === 'Hors ligne (brouillons locaux actifs)',
        );
        assert.equal(await couleurBanniere(telephone), 'rgb(180, 83, 9)');
        const horsLigne = await creerDossier(telephone, 'tel2');
        await attendreTexteTelephone(telephone, 'compteur-brouillons-wifi', (x) =>
          x.includes('1 opération(s) en attente'),
        );
        const [{ record }] = await telephone.evaluate(() =>
          JSON.parse(localStorage.getItem('tandik-wifi-offline-queue') ?? '[]'),
        );
        assert.equal(record.matricule_rh, horsLigne);

        const badge = await basculerPartage(session, true);
        assert.equal(badge, `Actif · ${base}`);
        await par(telephone, 'compteur-brouillons-wifi').waitFor({
          state: 'detached',
          timeout: ATTENTE,
        });
        await attendreTexteTelephone(
          telephone,
          'statut-wifi-secondaire',
          (x) => x === 'Connecté au Wi-Fi équipe',
        );
        assert.equal(await couleurBanniere(telephone), 'rgb(29, 63, 145)');
        assert.deepEqual(
          await telephone.evaluate(() =>
            JSON.parse(localStorage.getItem('tandik-wifi-offline-queue') ?? '[]'),
          ),
          [],
        );
        await attendreAuJournal(
          session,
          (e) =>
            e.utilisateur === 'awa' &&
            e.action === 'CREATION' &&
            e.cible === `dossiers_salaries:${record.id}`,
          'création hors ligne rejouée',
        );
      },
    );

    const lecteur = await ouvrirTelephone('lecteur', AGENT_IPHONE);

    await etape(
      'un lecteur n’a aucune action d’écriture et l’hôte refuse une écriture forcée',
      async () => {
        await rejoindre(lecteur, base, codeLea, lea);
        await ouvrirModuleTelephone(lecteur);
        await attendreTexteTelephone(lecteur, 'liste-module1', (x) => x.includes(matricule));
        assert.equal(await par(lecteur, 'ajouter-module1').count(), 0);
        await par(lecteur, 'liste-module1')
          .locator('tr', { hasText: matricule })
          .getByTestId('btn-actions-ligne-module1')
          .click();
        await par(lecteur, 'action-ouvrir-module1').waitFor();
        assert.equal(await par(lecteur, 'modifier-ligne-module1').count(), 0);

        const forcee = await requeteAvecJeton(lecteur, '/api/wifi/mutate', {
          op_uuid: 'ecriture-forcee-lecteur',
          type: 'upsert',
          table: 'dossiers_salaries',
          record: { id: 'fiche-forcee', nom_complet: 'Écriture forcée' },
          force: true,
        });
        assert.equal(forcee.statut, 403);
        assert.equal(forcee.corps.erreur, 'Rôle Lecteur : accès strictement en lecture seule.');
        assert.ok(!(await fichesServeur(lecteur)).some((f) => f.id === 'fiche-forcee'));
      },
    );

    await etape(
      'l’appareil révoqué sur le poste principal revient à l’écran de connexion',
      async () => {
        await ouvrirEcran(session, 'equipe');
        await attendreTexte(session, '[data-testid="ecran-equipe"]', (x) =>
          x.includes('Léa Mbemba (lea)'),
        );
        await attendreQue(
          'bouton « Révoquer cet appareil » de Léa',
          () => session.script(cliquerDansLigne, ['Léa Mbemba (lea)', 'Révoquer cet appareil']),
          (clique) => clique,
        );
        await attendreTexte(
          session,
          '[data-testid="message-equipe"]',
          (x) => x === 'Appareil « lea (iPhone / iPad) » déconnecté et révoqué immédiatement.',
        );
        await par(lecteur, 'ecran-rejoindre-equipe').waitFor({ timeout: ATTENTE });
        await attendreTexteTelephone(lecteur, 'erreur-rejoindre', (x) =>
          x.includes('Session révoquée par le Propriétaire.'),
        );
        // L'autre appareil garde sa session.
        await attendreTexteTelephone(
          telephone,
          'statut-wifi-secondaire',
          (x) => x === 'Connecté au Wi-Fi équipe',
        );
        assert.equal(await par(telephone, 'ecran-rejoindre-equipe').count(), 0);
      },
    );
  } catch (erreur) {
    mkdirSync(dossierCaptures, { recursive: true });
    for (const [nom, page] of telephones)
      await page
        .screenshot({ path: join(dossierCaptures, `telephone-${nom}-echec.png`), fullPage: true })
        .catch(() => undefined);
    throw erreur;
  } finally {
    await session.fermer();
  }
});
