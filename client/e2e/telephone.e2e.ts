/**
 * Un téléphone rejoint l'équipe : le pilote du serveur local tient lieu d'appareil maître et
 * sert le client construit. La page est ouverte sous un nom du réseau local (« bureau.test ») :
 * ce n'est pas un contexte sécurisé, comme sur un vrai téléphone, et l'authentification doit
 * marcher sans l'interface cryptographique asynchrone. Le serveur refuse les noms de domaine
 * (protection contre le rebond DNS) : le test relaie donc chaque requête vers 127.0.0.1.
 */
import { pbkdf2Sync } from 'node:crypto';
import { expect, test, type Page } from '@playwright/test';
import { ARGUMENTS_CHROMIUM } from '../playwright.config';
import { lancerPilote, type HotePilote } from '../tests/partage/hotePilote';
import { messageInfo, module, ouvrirModule, remplirFormulaire } from './espace-outils';
import { enregistrerApercu, pagesPdf, telecharger, verifierPdf } from './documents-outils';

test.use({
  launchOptions: {
    executablePath: '/usr/bin/chromium',
    args: [...ARGUMENTS_CHROMIUM, '--host-resolver-rules=MAP bureau.test 127.0.0.1'],
  },
});
// Quatre dérivations de 600 000 tours en script sur une machine partagée.
test.setTimeout(240_000);

const SEL = '00112233445566778899aabbccddeeff';
const empreinte = (secret: string) =>
  pbkdf2Sync(secret, Buffer.from(SEL, 'hex'), 600_000, 32, 'sha256').toString('hex');

function snapshot({
  premierAcces = true,
  tables = {},
  tombstones = [],
}: { premierAcces?: boolean; tables?: object; tombstones?: object[] } = {}) {
  return {
    app_nom: 'TANDIK Rodarev OD Aze',
    app_version: '1.0.1',
    identifiant_paquet: 'cg.rodarev.rezurav-ed',
    structure: { nomOrganisme: 'Scierie Mokabi' },
    comptes: [
      {
        id: 'c-awa',
        identifiant: 'awa',
        nom_complet: 'Awa Ngoma',
        nom_affiche: 'awa',
        role: 'operateur',
        actif: true,
        sel_hex: SEL,
        pin_hash_hex: empreinte('111111'),
        mot_de_passe_hash_hex: empreinte('initial1'),
        premier_acces: premierAcces,
        cree_le: '2026-12-01T08:00:00.000Z',
      },
    ],
    invitations: [
      {
        code: '482913',
        collaborateur_id: 'c-awa',
        identifiant: 'awa',
        statut: 'active',
        expire_le_ms: Date.now() + 900_000,
      },
    ],
    tables,
    tombstones,
  };
}

let pilote: HotePilote;
let adresse: string;
let local: string;
/** Réseau du téléphone coupé alors que l'appareil maître tourne toujours. */
let telephoneCoupe = false;
/** Le téléphone garde son adresse ; le relais suit le port du serveur redémarré. */
async function demarrerServeur(contenu = snapshot()): Promise<void> {
  const etat = JSON.parse(
    (await pilote.appeler('demarrer_serveur_wifi', {
      port: 0,
      snapshotJson: JSON.stringify(contenu),
    })) ?? '{}',
  ) as { port: number };
  adresse ||= `http://bureau.test:${etat.port}`;
  local = `http://127.0.0.1:${etat.port}`;
}

test.beforeEach(() => {
  pilote = lancerPilote();
  adresse = '';
  telephoneCoupe = false;
});
test.afterEach(() => pilote.arreter());

async function capturer(page: Page, nom: string): Promise<void> {
  for (const largeur of [1200, 800, 360]) {
    await page.setViewportSize({ width: largeur, height: 800 });
    await page.screenshot({
      path: test.info().outputPath(`${nom}-${largeur}.png`),
      fullPage: true,
      animations: 'disabled',
    });
  }
  await page.setViewportSize({ width: 1280, height: 800 });
}

async function creerFiche(page: Page, marque: string): Promise<void> {
  await page.getByTestId('ajouter-module1').click();
  await remplirFormulaire(page, module('module1'), marque);
  await page.getByTestId('bouton-enregistrer').click();
}

/** Requêtes de « bureau.test » relayées vers la boucle locale ; serveur arrêté : réseau coupé. */
async function relayer(page: Page): Promise<void> {
  await page.route(`${adresse}/**`, async (route) => {
    if (telephoneCoupe) return route.abort('connectionrefused');
    try {
      const response = await route.fetch({ url: route.request().url().replace(adresse, local) });
      await route.fulfill({ response });
    } catch {
      await route.abort('connectionrefused');
    }
  });
}

/** Compte déjà personnalisé : invitation vérifiée, connexion, puis téléphone relié. */
async function rejoindreEtSeConnecter(page: Page): Promise<void> {
  await relayer(page);
  await page.goto(`${adresse}/rejoindre-equipe?invite=482913`);
  await page.getByTestId('btn-verifier-invitation-wifi').click();
  await page.getByTestId('wifi-login-mdp').fill('initial1');
  await page.getByTestId('wifi-login-pin').fill('111111');
  await page.getByTestId('btn-connexion-collaborateur-wifi').click();
  await expect(page.getByTestId('statut-wifi-secondaire')).toHaveText('Connecté au Wi-Fi équipe', {
    timeout: 180_000,
  });
}

test('rejoindre par le lien, personnaliser au premier accès, travailler hors ligne, être révoqué', async ({
  page,
}) => {
  await demarrerServeur();
  await relayer(page);
  await page.goto(`${adresse}/rejoindre-equipe?invite=482913`);
  expect(
    await page.evaluate(() => [window.isSecureContext, 'subtle' in crypto && !!crypto.subtle]),
  ).toEqual([false, false]);
  await expect(page.getByTestId('ecran-rejoindre-equipe')).toContainText("Rejoindre l'équipe");
  await expect(page.getByTestId('ecran-rejoindre-equipe')).toContainText('Scierie Mokabi');
  await expect(page.getByTestId('wifi-input-code')).toHaveValue('482913');
  await capturer(page, 'invitation');

  await page.getByTestId('btn-verifier-invitation-wifi').click();
  await expect(page.getByTestId('info-rejoindre')).toHaveText(
    'Invitation validée pour Awa Ngoma. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
  );
  await expect(page.getByTestId('wifi-login-identifiant')).toHaveValue('awa');
  await expect(page.getByTestId('bloc-personnalisation-premier-acces')).toBeVisible();
  await page.getByTestId('wifi-login-mdp').fill('initial1');
  await page.getByTestId('wifi-login-pin').fill('111111');
  await page.getByTestId('wifi-new-mdp').fill('perso123');
  await page.getByTestId('wifi-new-mdp-confirm').fill('perso123');
  await page.getByTestId('wifi-new-pin').fill('111111');
  await page.getByTestId('wifi-new-pin-confirm').fill('111111');
  await page.getByTestId('btn-connexion-collaborateur-wifi').click();
  await expect(page.getByTestId('erreur-rejoindre')).toHaveText(
    'Choisissez un PIN personnel différent du PIN initial.',
  );
  await page.getByTestId('wifi-new-pin').fill('222222');
  await page.getByTestId('wifi-new-pin-confirm').fill('222222');
  await capturer(page, 'premier-acces');
  await page.getByTestId('btn-connexion-collaborateur-wifi').click();

  const banniere = page.getByTestId('banniere-wifi-secondaire');
  await expect(banniere).toContainText('Connecté au Wi-Fi équipe · Awa Ngoma (Opérateur)', {
    timeout: 180_000,
  });
  await expect(page.getByTestId('accueil')).toContainText('Wi-Fi synchronisé');
  await expect(page.getByTestId('bouton-parametres')).toHaveCount(0);
  await expect(page.getByTestId('charger-exemples-accueil')).toHaveCount(0);
  await expect(page.getByTestId('bouton-verrouiller')).toHaveAttribute(
    'aria-label',
    'Déconnecter la session Wi-Fi',
  );
  await capturer(page, 'connecte');

  await ouvrirModule(page, 'module1');
  await creerFiche(page, 'EnLigne');
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');

  // Appareil maître arrêté : la fiche attend dans la file, la bannière passe hors ligne.
  await pilote.appeler('arreter_serveur_wifi');
  await creerFiche(page, 'HorsLigne');
  await expect(messageInfo(page)).toContainText(
    'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.',
  );
  await expect(page.getByTestId('decompte-module1')).toHaveText('2 éléments');
  await expect(page.getByTestId('statut-wifi-secondaire')).toHaveText(
    'Hors ligne (brouillons locaux actifs)',
  );
  await expect(page.getByTestId('compteur-brouillons-wifi')).toHaveText(
    '· 1 opération(s) en attente',
  );
  await capturer(page, 'hors-ligne');

  // De retour (sessions reprises du fichier d'état), la file se vide au tic suivant.
  await demarrerServeur();
  await expect(page.getByTestId('compteur-brouillons-wifi')).toHaveCount(0);
  await expect(page.getByTestId('statut-wifi-secondaire')).toHaveText('Connecté au Wi-Fi équipe');
  await expect(page.getByTestId('decompte-module1')).toHaveText('2 éléments');

  // Appareil révoqué sur le poste principal : retour à la connexion avec la raison de l'hôte.
  const jeton = await page.evaluate(() => sessionStorage.getItem('tandik-wifi-secondary-token'));
  await pilote.appeler('revoquer_session_wifi', { token: jeton ?? '' });
  await expect(page.getByTestId('erreur-rejoindre')).toHaveText(
    'Session révoquée par le Propriétaire.',
  );
  expect(
    await page.evaluate(() => sessionStorage.getItem('tandik-wifi-secondary-token')),
  ).toBeNull();
});

test('modification hors ligne d’une fiche supprimée entre-temps : refusée, raison et valeurs gardées', async ({
  page,
}) => {
  await demarrerServeur(snapshot({ premierAcces: false }));
  await rejoindreEtSeConnecter(page);

  await ouvrirModule(page, 'module1');
  await creerFiche(page, 'Partant');
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
  await expect(page.getByTestId('decompte-module1')).toHaveText('1 élément');

  // L'opérateur perd le réseau et modifie la fiche.
  telephoneCoupe = true;
  await page.getByTestId('modifier-ligne-module1').click();
  await page.getByTestId('champ-poste').fill('Chef de chantier');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(page.getByTestId('compteur-brouillons-wifi')).toHaveText(
    '· 1 opération(s) en attente',
  );

  // Pendant ce temps, le propriétaire supprime la fiche sur l'appareil maître.
  const fiche = JSON.parse((await pilote.appeler('tirer_mutations_wifi')) ?? '{}') as {
    mutations: { record: { id: string } }[];
  };
  const id = fiche.mutations[0].record.id;
  await pilote.appeler('maj_snapshot_wifi', {
    snapshotJson: JSON.stringify(
      snapshot({
        premierAcces: false,
        tables: { dossiers_salaries: [] },
        tombstones: [
          {
            table: 'dossiers_salaries',
            id,
            deleted_at: new Date().toISOString(),
            deleted_by: 'proprietaire',
          },
        ],
      }),
    ),
  });

  // De retour en ligne : la modification est refusée, dite, et ses valeurs restent à portée.
  telephoneCoupe = false;
  const refus = page.getByTestId('modification-refusee');
  await expect(refus).toHaveCount(1);
  await expect(page.getByTestId('modifications-refusees')).toContainText('Modifications refusées');
  await expect(refus).toContainText('Dossiers salariés et effectif');
  await expect(refus).toContainText('Partant nom_complet');
  await expect(refus.getByTestId('raison-refus')).toHaveText(
    'Fiche supprimée sur le poste principal : modification non appliquée.',
  );
  await expect(page.getByTestId('compteur-brouillons-wifi')).toHaveCount(0);
  await expect(page.getByTestId('decompte-module1')).toHaveText('0 élément');
  await capturer(page, 'modification-refusee');

  // La liste survit au rechargement.
  await page.reload();
  await expect(page.getByTestId('modification-refusee')).toHaveCount(1);

  await page.getByTestId('refus-recopier').click();
  await expect(page.getByTestId('champ-poste')).toHaveValue('Chef de chantier');
  await expect(page.getByTestId('champ-nom_complet')).toHaveValue('Partant nom_complet');
  await capturer(page, 'valeurs-recopiees');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(messageInfo(page)).toContainText('Enregistrement créé avec succès.');
  await expect(page.getByTestId('decompte-module1')).toHaveText('1 élément');
  await page.getByTestId('refus-ecarter').click();
  await expect(page.getByTestId('modifications-refusees')).toHaveCount(0);
});

/** Fiche telle que le poste principal la sert : champs du module et champs système. */
const ficheServie = (id: string, champs: Record<string, string | number>) => ({
  id,
  op_uuid: `op-${id}`,
  version_enregistrement: 1,
  cree_le: '2026-12-01T08:00:00.000Z',
  modifie_le: '2026-12-01T08:00:00.000Z',
  ...champs,
});

const salarie = (matricule: string, nom: string, embauche: string) =>
  ficheServie(`s-${matricule}`, {
    matricule_rh: matricule,
    nom_complet: nom,
    poste: 'Scieur',
    departement: 'Production',
    date_naissance: '12/03/1990',
    date_embauche: embauche,
    telephone: '+242 06 000 00 00',
    numero_cnss: `CNSS-${matricule}`,
    type_contrat: 'CDI',
    statut: 'Actif',
  });

const bulletin = (numero: string, matricule: string, nom: string, periode: string, total: number) =>
  ficheServie(`b-${numero}`, {
    numero_bulletin: numero,
    date_paie: periode === 'Novembre 2026' ? '28/11/2026' : '28/12/2026',
    matricule_rh: matricule,
    nom_complet: nom,
    periode,
    quantite: 1,
    prix_unitaire: total,
    montant_total: total,
    montant_verse: total,
    statut: 'Payé',
  });

test('documents sur un téléphone relié : registre, fiche individuelle, bulletins et livre de novembre', async ({
  page,
}, testInfo) => {
  await page.setViewportSize({ width: 390, height: 800 });
  await demarrerServeur(
    snapshot({
      premierAcces: false,
      tables: {
        dossiers_salaries: [
          salarie('SM-002', 'Paul Itoua', '02/05/2019'),
          salarie('SM-001', 'Awa Loubaki', '15/01/2015'),
        ],
        paie_salaires: [
          bulletin('BP-11-2', 'SM-002', 'Paul Itoua', 'Novembre 2026', 280000),
          bulletin('BP-11-1', 'SM-001', 'Awa Loubaki', 'Novembre 2026', 350000),
          bulletin('BP-12-1', 'SM-001', 'Awa Loubaki', 'Décembre 2026', 350000),
        ],
      },
    }),
  );
  await rejoindreEtSeConnecter(page);

  await ouvrirModule(page, 'module1');
  await expect(page.getByTestId('decompte-module1')).toHaveText('2 éléments');
  await page.getByTestId('btn-outils-mobile').click();
  await page.getByTestId('document-registre-personnel-a4').click();
  const registre = await enregistrerApercu(page, testInfo, /^Registre-personnel-.*\.pdf$/);
  // Ordre d'embauche, quel que soit l'ordre reçu.
  expect(registre.texte.indexOf('SM-001')).toBeLessThan(registre.texte.indexOf('SM-002'));
  expect(registre.texte).toContain('effectif total : 2');
  await page.getByTestId('fermer-apercu').click();

  // Un appareil secondaire n'écrit pas le journal : pas de titre de travail, qui doit y être inscrit.
  await page.getByRole('button', { name: 'Actions pour Awa Loubaki' }).click();
  await page.getByTestId('action-ouvrir-module1').click();
  await expect(page.getByTestId('document-fiche-salarie-a4')).toBeVisible();
  await expect(page.getByTestId('document-attestation-travail-a4')).toHaveCount(0);
  await page.getByTestId('document-fiche-salarie-a4').click();
  const fiche = await enregistrerApercu(page, testInfo, /^Fiche-individuelle-SM-001\.pdf$/);
  expect(fiche.texte).toContain('CNSS-SM-001');
  await page.getByTestId('fermer-apercu').click();

  await ouvrirModule(page, 'module4');
  for (const [action, nomFichier] of [
    ['document-bulletin-paie-a4-mois', 'Bulletins-de-paie-2026-11.pdf'],
    ['document-etat-salaires-a4', /^Livre-de-paie-2026-11/],
  ] as const) {
    await page.getByTestId('btn-outils-mobile').click();
    await page.getByTestId(action).click();
    await page.getByTestId('document-choix-periode').selectOption('2026-11');
    const { chemin, nom } = await telecharger(page, testInfo, () =>
      page.getByTestId('document-produire-pdf').click(),
    );
    expect(nom).toMatch(nomFichier);
    const texte = verifierPdf(chemin);
    expect(texte).not.toContain('BP-12-1');
    if (action === 'document-bulletin-paie-a4-mois') {
      expect(pagesPdf(chemin)).toBe(2);
      expect(texte.indexOf('BP-11-1')).toBeLessThan(texte.indexOf('BP-11-2'));
    } else {
      expect(texte).toMatch(/TOTAL GÉNÉRAL.*630\s000/);
    }
  }
});
