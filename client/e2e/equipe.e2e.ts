/**
 * Écran Équipe sur le poste principal : le pilote du serveur local tient lieu d'hôte de bureau
 * (commandes Wi-Fi), et l'enregistrement d'un fichier est recueilli par le test. Le paquet
 * exporté est ensuite importé dans une seconde installation (un second contexte du navigateur).
 */
import { expect, test, type Page } from '@playwright/test';
import { lancerPilote, type HotePilote } from '../tests/partage/hotePilote';
import { creerProprietaire } from './outils';

let pilote: HotePilote;
test.beforeEach(() => {
  pilote = lancerPilote();
});
test.afterEach(() => pilote.arreter());

/** Donne à la page un hôte de bureau : Wi-Fi par le pilote, fichiers gardés en mémoire. */
async function brancherHote(page: Page, fichiers: Map<string, string>): Promise<void> {
  await page.exposeFunction(
    'hoteDeTest',
    async (nom: string, args: Record<string, string | number | boolean>) => {
      if (nom !== 'enregistrer_fichier_local') return pilote.appeler(nom, args);
      fichiers.set(String(args.nomFichier), String(args.contenuBase64));
      return `/tmp/Documents/${String(args.nomFichier)}`;
    },
  );
  await page.addInitScript(() => {
    const fenetre = window as unknown as {
      hoteDeTest: (nom: string, args: unknown) => Promise<string | null>;
      tandikHote: unknown;
    };
    fenetre.tandikHote = {
      appeler: (nom: string, args: unknown) => fenetre.hoteDeTest(nom, args),
      signalerSaisie: () => undefined,
      fermerFenetre: () => undefined,
    };
  });
}

test('collaborateur, invitation, révocation, partage Wi-Fi, puis paquet importé ailleurs avec un conflit arbitré', async ({
  page,
  browser,
}) => {
  const fichiers = new Map<string, string>();
  await brancherHote(page, fichiers);
  await creerProprietaire(page);
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('charger-exemples-accueil')).toHaveCount(0);
  await page.getByTestId('nav-equipe').click();
  const message = page.getByTestId('message-equipe');

  await page.getByTestId('collab-nom').fill('Awa Ngoma');
  await page.getByTestId('collab-id').fill('Awa');
  await page.getByTestId('collab-mdp').fill('secret1');
  await page.getByTestId('collab-pin').fill('123456');
  await page.getByTestId('btn-creer-collab').click();
  await expect(message).toContainText('Collaborateur créé (premier accès protégé).');
  const code = (await page.getByTestId('code-invitation-genere').textContent()) ?? '';
  expect(code).toMatch(/^\d{6}$/);
  // Partage arrêté : aucun lien qu'un téléphone ne saurait ouvrir.
  const partageRequis = page.getByText(
    'Démarrez le partage Wi-Fi pour afficher le lien et le QR code.',
  );
  await expect(partageRequis).toBeVisible();
  await expect(page.getByTestId('lien-invitation-genere')).toHaveCount(0);
  await expect(page.getByTestId('qr-invitation-wifi')).toHaveCount(0);
  const ligne = page.locator('tr[data-identifiant="awa"]');
  await expect(ligne).toContainText('À personnaliser');

  await page.getByTestId('input-rejoindre-code').fill(code);
  await page.getByTestId('btn-valider-code').click();
  await expect(message).toHaveText(
    `Invitation ${code} vérifiée et validée pour Awa Ngoma (awa). Ce collaborateur peut se connecter.`,
  );

  await ligne.getByRole('button', { name: 'Révoquer' }).click();
  await expect(message).toHaveText('Accès de awa révoqué immédiatement.');
  await expect(ligne).toContainText('Révoqué');
  await expect(ligne.getByRole('button', { name: 'Inviter (15 min)' })).toHaveCount(0);
  await ligne.getByRole('button', { name: 'Réactiver' }).click();
  await expect(message).toHaveText('Compte awa réactivé.');

  const badge = page.getByTestId('badge-serveur-wifi');
  await expect(badge).toHaveText('Serveur Wi-Fi arrêté');
  await page.getByTestId('btn-toggle-wifi').click();
  await expect(badge).toHaveText(/^Actif · http:\/\/[\d.]+:\d+$/);
  const base = (await badge.textContent())!.replace('Actif · ', '');
  await expect(page.getByTestId('lien-invitation-genere')).toHaveText(
    `${base}/rejoindre-equipe?invite=${code}`,
  );
  await expect(page.getByTestId('qr-invitation-wifi')).toHaveAttribute(
    'alt',
    `QR Code invitation ${code}`,
  );
  await expect(page.locator('.message-invitation')).toContainText('Bonjour *Awa Ngoma*,');
  await expect(page.locator('.message-invitation')).toContainText(
    `${base}/rejoindre-equipe?invite=${code}`,
  );
  await expect(partageRequis).toHaveCount(0);
  await expect(page.getByText('Appareils secondaires connectés (0)')).toBeVisible();
  await page.getByTestId('btn-toggle-wifi').click();
  await expect(badge).toHaveText('Serveur Wi-Fi arrêté');
  await expect(page.getByTestId('lien-invitation-genere')).toHaveCount(0);
  await expect(partageRequis).toBeVisible();

  await page.getByTestId('btn-exporter-paquet-sync').click();
  await expect(message).toContainText(
    'Paquet de synchronisation exporté (incluant 0 suppression(s)).',
  );
  const [[nomPaquet, contenu]] = [...fichiers];
  expect(nomPaquet).toMatch(/^sync-dad-\d+\.json$/);
  const paquet = JSON.parse(Buffer.from(contenu!, 'base64').toString('utf8'));

  await page.getByTestId('nav-journal').click();
  await expect(page.locator('.col-action')).toContainText([
    'Paquet de synchronisation exporté',
    'Partage Wi-Fi arrêté',
    'Partage Wi-Fi démarré',
    'Accès du collaborateur rétabli',
    'Accès du collaborateur révoqué',
    'Invitation validée',
    'Collaborateur ajouté',
  ]);
  // Le code stocké reste lisible pour l'audit.
  await expect(page.locator('.col-action .action-journal').first()).toHaveAttribute(
    'title',
    'EXPORT_PAQUET_SYNC',
  );

  // Seconde installation, sans hôte : le paquet s'importe, puis une version concurrente d'une fiche.
  const autre = await browser.newContext();
  const page2 = await autre.newPage();
  await creerProprietaire(page2);
  await page2.getByTestId('nav-equipe').click();
  const importer = (objet: unknown) =>
    page2.getByTestId('input-importer-paquet-sync').setInputFiles({
      name: 'paquet.json',
      mimeType: 'application/json',
      buffer: Buffer.from(JSON.stringify(objet)),
    });
  await importer(paquet);
  await expect(page2.getByTestId('message-equipe')).toHaveText(
    /^Synchronisation : [1-9]\d* ajouté\(s\), 0 mis à jour, 0 supprimé\(s\), 0 conflit\(s\) à arbitrer\.$/,
  );
  const [fiche] = paquet.tables.dossiers_salaries;
  fiche.op_uuid = 'op-concurrente';
  fiche.telephone = '+242 06 999 99 99';
  await importer(paquet);
  const dialogue = page2.getByTestId('modal-conflits-sync');
  await expect(dialogue).toContainText('Conflit de synchronisation (1 restant)');
  await expect(dialogue).toContainText('Conflit paquet local (.json)');
  await expect(dialogue.locator('.ligne-differente')).toHaveCount(1);
  // La fiche est nommée comme dans son module, pas par son identifiant interne.
  await expect(dialogue).toContainText(`Fiche ${fiche.matricule_rh} (${fiche.nom_complet})`);
  await page2.getByTestId('conflit-prendre-distant').click();
  await expect(dialogue).toHaveCount(0);
  // L'issue est dite par la coquille, là où se trouve l'utilisateur, pas par l'écran d'import.
  await expect(page2.getByTestId('avis-conflit')).toContainText(
    `Conflit résolu sur ${fiche.id.slice(0, 10)} (version distante appliquée).`,
  );
  await autre.close();
});
