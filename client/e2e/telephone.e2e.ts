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

function snapshot() {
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
        premier_acces: true,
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
    tables: {},
    tombstones: [],
  };
}

let pilote: HotePilote;
let adresse: string;
let local: string;
/** Le téléphone garde son adresse ; le relais suit le port du serveur redémarré. */
async function demarrerServeur(): Promise<void> {
  const etat = JSON.parse(
    (await pilote.appeler('demarrer_serveur_wifi', {
      port: 0,
      snapshotJson: JSON.stringify(snapshot()),
    })) ?? '{}',
  ) as { port: number };
  adresse ||= `http://bureau.test:${etat.port}`;
  local = `http://127.0.0.1:${etat.port}`;
}

test.beforeEach(async () => {
  pilote = lancerPilote();
  adresse = '';
  await demarrerServeur();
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
    try {
      const response = await route.fetch({ url: route.request().url().replace(adresse, local) });
      await route.fulfill({ response });
    } catch {
      await route.abort('connectionrefused');
    }
  });
}

test('rejoindre par le lien, personnaliser au premier accès, travailler hors ligne, être révoqué', async ({
  page,
}) => {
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
