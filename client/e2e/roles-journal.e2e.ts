import { expect, test } from '@playwright/test';
import {
  creerProprietaire,
  deverrouiller,
  falsifierEntreeJournal,
  insererComptes,
  prolongerJournal,
  verrouillerEtRecharger,
  PIN_PROPRIETAIRE,
} from './outils';

test('un gestionnaire voit le journal mais pas les paramètres ; un opérateur ni l’un ni l’autre', async ({
  page,
}) => {
  await creerProprietaire(page);
  await insererComptes(
    page,
    {
      identifiant: 'gest',
      nom_complet: 'Awa Gestion',
      role: 'gestionnaire',
      pin: '111111',
    },
    {
      identifiant: 'oper',
      nom_complet: 'Oscar Saisie',
      role: 'operateur',
      pin: '222222',
    },
    {
      identifiant: 'parti',
      nom_complet: 'Ancien',
      role: 'lecteur',
      pin: '333333',
      actif: false,
    },
  );
  // Sans rechargement : le verrouillage relit les comptes de la base.
  await page.getByTestId('bouton-verrouiller').click();

  // Plusieurs comptes actifs : liste déroulante, sans le compte révoqué.
  const choix = page.getByTestId('login-identifiant');
  await expect(choix).toHaveJSProperty('tagName', 'SELECT');
  await expect(choix.locator('option')).toHaveCount(3);
  await expect(choix.locator('option', { hasText: 'Awa Gestion (gest)' })).toHaveCount(1);

  await deverrouiller(page, 'gest', '111111');
  await expect(page.getByText('(Gestionnaire)')).toBeVisible();
  await expect(page.getByTestId('nav-journal')).toBeVisible();
  await expect(page.getByTestId('bouton-parametres')).toHaveCount(0);
  await expect(page.getByTestId('nav-equipe')).toHaveCount(0);
  await page.getByTestId('nav-journal').click();
  await expect(page.getByTestId('ecran-journal')).toBeVisible();

  await page.getByTestId('bouton-verrouiller').click();
  await deverrouiller(page, 'oper', '222222');
  await expect(page.getByText('(Opérateur)')).toBeVisible();
  await expect(page.getByTestId('nav-journal')).toHaveCount(0);
  await expect(page.getByTestId('charger-exemples-accueil')).toBeVisible();
});

test('un lecteur ne voit pas le chargeur d’exemples', async ({ page }) => {
  await creerProprietaire(page);
  await insererComptes(page, {
    identifiant: 'lect',
    nom_complet: 'Léa Lecture',
    role: 'lecteur',
    pin: '444444',
  });
  await verrouillerEtRecharger(page);
  await deverrouiller(page, 'lect', '444444');
  await expect(page.getByText('(Lecteur)')).toBeVisible();
  await expect(page.getByTestId('charger-exemples-accueil')).toHaveCount(0);
});

test('un compte révoqué saisi à la main est refusé', async ({ page }) => {
  await creerProprietaire(page);
  await insererComptes(page, {
    identifiant: 'parti',
    nom_complet: 'Ancien',
    role: 'operateur',
    pin: '333333',
    actif: false,
  });
  await verrouillerEtRecharger(page);
  await deverrouiller(page, 'Parti', '333333');
  await expect(page.getByRole('alert')).toHaveText('Ce compte a été révoqué par le Propriétaire.');
  await deverrouiller(page, 'inconnu', '333333');
  await expect(page.getByRole('alert')).toHaveText('Identifiant introuvable sur cet appareil.');
  await deverrouiller(page, 'proprio', PIN_PROPRIETAIRE);
  await expect(page.getByTestId('accueil')).toBeVisible();
});

test("le journal vérifie la chaîne puis signale l'entrée modifiée et la fin retirée", async ({
  page,
}) => {
  await creerProprietaire(page);
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('kpi-total-fiches')).toContainText('15');
  // Deux entrées : l'initialisation puis la génération des exemples.
  await page.getByTestId('nav-journal').click();
  await expect(page.getByTestId('controle-journal')).toHaveText(
    'Contrôle rapide des entrées récentes\u00a0: chaîne intacte (2 entrées).',
  );
  await page.getByTestId('btn-verifier-journal').click();
  await expect(page.getByTestId('resultat-journal')).toHaveText(
    'Chaîne SHA-256 intacte (2 entrées).',
  );
  const lignes = page.getByTestId('ecran-journal').locator('tbody tr');
  await expect(lignes.first()).toContainText('Exemples chargés');
  await expect(lignes.first().locator('td').first()).toHaveText(
    /^\d{2}\/\d{2}\/\d{4} \d{2}:\d{2}:\d{2}$/,
  );
  await expect(lignes.first().locator('code')).toHaveText(/^[0-9a-f]{12}$/);

  await falsifierEntreeJournal(page, 1);
  await page.getByTestId('btn-verifier-journal').click();
  await expect(page.getByTestId('resultat-journal')).toHaveText("Anomalie détectée à l'index 1.");

  // Sans sa dernière entrée, la chaîne restante se tient mais l'ancre signale le manque.
  await falsifierEntreeJournal(page, 1, 'supprimer');
  await page.getByTestId('btn-verifier-journal').click();
  await expect(page.getByTestId('resultat-journal')).toHaveText(
    "Anomalie détectée à l'index 1\u00a0: 1 entrée manque en fin de journal (2 attendues).",
  );
});

test('un long journal : contrôle rapide des entrées récentes, vérification complète avec sa progression', async ({
  page,
}) => {
  await creerProprietaire(page);
  await prolongerJournal(page, 10_000);
  await page.reload();
  await expect(page.getByTestId('accueil')).toBeVisible();
  await page.getByTestId('nav-journal').click();
  await expect(page.getByTestId('controle-journal')).toHaveText(
    'Contrôle rapide des entrées récentes\u00a0: chaîne intacte (10001 entrées).',
  );

  // Les textes successifs de la progression sont relevés pendant la vérification complète.
  await page.evaluate(() => {
    const vus: string[] = [];
    (window as unknown as { progressionsVues: string[] }).progressionsVues = vus;
    new MutationObserver(() => {
      const texte = document.querySelector('[data-testid="progression-journal"]')?.textContent;
      if (texte && vus.at(-1) !== texte) vus.push(texte);
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  await page.getByTestId('btn-verifier-journal').click();
  await expect(page.getByTestId('resultat-journal')).toHaveText(
    'Chaîne SHA-256 intacte (10001 entrées).',
  );
  const vus = await page.evaluate(
    () => (window as unknown as { progressionsVues: string[] }).progressionsVues,
  );
  const partielles = vus.filter((t) => /^Vérification… [1-9]\d* \/ 10001$/.test(t));
  expect(partielles.length).toBeGreaterThan(0);

  // Une ancienne entrée falsifiée échappe au contrôle rapide, pas à la vérification complète.
  await falsifierEntreeJournal(page, 10);
  await page.getByTestId('nav-accueil').click();
  await page.getByTestId('nav-journal').click();
  await expect(page.getByTestId('controle-journal')).toHaveText(
    'Contrôle rapide des entrées récentes\u00a0: chaîne intacte (10001 entrées).',
  );
  await page.getByTestId('btn-verifier-journal').click();
  await expect(page.getByTestId('resultat-journal')).toHaveText("Anomalie détectée à l'index 10.");
});
