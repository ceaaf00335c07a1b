/**
 * Documents officiels des salariés : registre unique du personnel compté page par page, fiche
 * individuelle, attestation et certificat de travail relus dans leur PDF, émission au journal.
 */
import { expect, test, type Page } from '@playwright/test';
import { joindreCapture } from './outils';
import { messageInfo, ouvrirAvecExemples } from './espace-outils';
import { enregistrerApercu, importerCsv, pagesPdf } from './documents-outils';

/** Ouvre la fiche de ce matricule (ou de ce numéro) dans le module affiché. */
async function ouvrirFiche(page: Page, moduleId: string, texte: string) {
  await page.getByTestId(`recherche-${moduleId}`).fill(texte);
  await expect(page.getByRole('button', { name: 'Ouvrir', exact: true })).toHaveCount(1);
  await page.getByRole('button', { name: 'Ouvrir', exact: true }).click();
}

test('registre unique du personnel : ordre d’embauche, contrat repris, effectif au bas de chaque page', async ({
  page,
}, testInfo) => {
  test.setTimeout(120_000);
  await ouvrirAvecExemples(page, 'module1');
  // 20 salariés de plus, embauchés avant les exemples : 23 lignes, soit trois pages de 10.
  const lignes = Array.from(
    { length: 20 },
    (_, i) =>
      `REG-${String(i + 1).padStart(3, '0')};Salarié Registre ${i + 1};Magasinier;Administration;01/01/1990;${String(i + 1).padStart(2, '0')}/01/2010;+242 06 000 00 00;CNSS-${i};CDI;100000;0;Actif`,
  );
  await importerCsv(
    page,
    'module1',
    'registre.csv',
    `matricule_rh;nom_complet;poste;departement;date_naissance;date_embauche;telephone;numero_cnss;type_contrat;montant_attendu;montant_verse;statut\r\n${lignes.join('\r\n')}`,
  );
  await expect(messageInfo(page)).toContainText('20 ligne(s) importée(s)');
  await page.getByTestId('document-registre-personnel-a4').click();
  await expect(page.getByTestId('apercu-feuille-a4')).toHaveAttribute(
    'data-orientation',
    'landscape',
  );
  await expect(page.getByTestId('doc-page-ind')).toHaveText('Page 1 / 3');
  await expect(page.getByTestId('apercu-compte-page')).toHaveText(
    'Effectif de la page : 10 · cumulé : 10',
  );
  await joindreCapture(page, testInfo, 'registre-apercu');
  const { texte, chemin } = await enregistrerApercu(
    page,
    testInfo,
    /^Registre-personnel-\d{4}-\d{2}-\d{2}\.pdf$/,
  );
  expect(pagesPdf(chemin)).toBe(3);
  expect(texte).toContain('REGISTRE UNIQUE DU PERSONNEL');
  // Chaque page porte son compte ; la somme des comptes est le nombre de lignes du registre.
  const comptes = [...texte.matchAll(/Effectif de la page : (\d+) · cumulé : (\d+)/g)];
  expect(comptes.map((c) => Number(c[1]))).toEqual([10, 10, 3]);
  const matricules = texte.match(/\b(REG-\d{3}|DAD-2026-00\d)\b/g) ?? [];
  expect(matricules).toHaveLength(23);
  expect(texte).toContain('effectif total : 23');
  // Ordre d'embauche : les salariés de 2010 d'abord, Sophie (2026) en dernier.
  expect(matricules[0]).toBe('REG-001');
  expect(matricules.at(-1)).toBe('DAD-2026-003');
  // La catégorie manque au dossier : elle vient du contrat (« Cadre » pour Aline).
  expect(texte).toMatch(/DAD-2026-001\s+Aline Exemple.*Cadre/);
});

test('attestation pour un salarié en poste, inscrite au journal ; fiche individuelle', async ({
  page,
}, testInfo) => {
  test.setTimeout(120_000);
  await ouvrirAvecExemples(page, 'module1');
  await ouvrirFiche(page, 'module1', 'DAD-2026-001');
  // Salariée en poste : l'attestation est proposée, pas le certificat.
  await expect(page.getByTestId('document-attestation-travail-a4')).toBeVisible();
  await expect(page.getByTestId('document-certificat-travail-a4')).toHaveCount(0);

  await page.getByTestId('document-fiche-salarie-a4').click();
  const fiche = await enregistrerApercu(page, testInfo, /^Fiche-individuelle-DAD-2026-001\.pdf$/);
  expect(fiche.texte).toContain('FICHE INDIVIDUELLE SALARIÉ');
  expect(fiche.texte).toContain('CNSS-CG-448219');
  await page.getByTestId('fermer-apercu').click();

  await page.getByTestId('document-attestation-travail-a4').click();
  await joindreCapture(page, testInfo, 'attestation-apercu');
  const { texte } = await enregistrerApercu(
    page,
    testInfo,
    /^Attestation-travail-DAD-2026-001\.pdf$/,
  );
  expect(texte).toContain('ATTESTATION DE TRAVAIL');
  for (const attendu of [
    'Mon Entreprise',
    'Aline Exemple',
    'DAD-2026-001',
    'Comptable Principale',
    'Cadre',
    'depuis le 02/03/2023',
    'En poste à ce jour',
    'Fait à Brazzaville',
    'Le Directeur',
  ])
    expect(texte).toContain(attendu);
  await page.getByTestId('fermer-apercu').click();
  await page.getByTestId('nav-journal').click();
  const ligne = page.getByTestId('ecran-journal').getByRole('row', { name: /DAD-2026-001/ });
  await expect(ligne).toContainText('Attestation de travail émise');
});

test('certificat de travail : date de sortie demandée quand elle manque, reprise du contrat fini sinon', async ({
  page,
}, testInfo) => {
  test.setTimeout(120_000);
  await ouvrirAvecExemples(page, 'module2');
  // Deux contrats finis : l'un résilié sans date connue, l'autre échu le 30/06/2025.
  await importerCsv(
    page,
    'module2',
    'contrats.csv',
    [
      'numero_contrat;matricule_rh;nom_complet;type_contrat;categorie_pro;date_debut;date_fin;periode_essai;montant_attendu;montant_verse;statut',
      'CTR-FIN-1;SOR-001;Paul Sortant;CDI;Agent maîtrise;01/02/2020;31/12/2099;0;300000;0;Résilié',
      'CTR-FIN-2;SOR-002;Rita Echue;CDD 12 mois;Employé qualifié;01/07/2024;30/06/2025;0;200000;0;Signé',
    ].join('\r\n'),
  );
  await expect(messageInfo(page)).toContainText('2 ligne(s) importée(s)');

  await ouvrirFiche(page, 'module2', 'CTR-FIN-1');
  await expect(page.getByTestId('document-attestation-travail-a4')).toHaveCount(0);
  await page.getByTestId('document-certificat-travail-a4').click();
  const dialogue = page.getByTestId('dialogue-date-sortie');
  await expect(dialogue).toBeVisible();
  // Rien n'est proposé d'avance : la date vient de l'utilisateur.
  await expect(page.getByTestId('saisie-date-sortie')).toHaveValue('');
  await joindreCapture(page, testInfo, 'certificat-date-sortie');
  await page.getByTestId('saisie-date-sortie').fill('15012019');
  await page.getByTestId('valider-date-sortie').click();
  await expect(dialogue).toContainText("ne peut pas précéder l'embauche (01/02/2020)");
  await page.getByTestId('saisie-date-sortie').fill('30112026');
  await page.getByTestId('valider-date-sortie').click();
  await expect(dialogue).toHaveCount(0);
  const premier = await enregistrerApercu(page, testInfo, /^Certificat-travail-SOR-001\.pdf$/);
  for (const attendu of [
    'CERTIFICAT DE TRAVAIL',
    'Paul Sortant',
    'SOR-001',
    'Agent maîtrise',
    'du 01/02/2020 au 30/11/2026',
    'libre de tout engagement',
  ])
    expect(premier.texte).toContain(attendu);
  expect(premier.texte).not.toContain('31/12/2099');
  await page.getByTestId('fermer-apercu').click();
  await page.getByRole('button', { name: 'Retour à la liste' }).click();

  // L'échéance passée d'un contrat fini est la date de sortie : pas de question.
  await ouvrirFiche(page, 'module2', 'CTR-FIN-2');
  await page.getByTestId('document-certificat-travail-a4').click();
  await expect(page.getByTestId('visualiseur-a4-interne')).toBeVisible();
  await expect(page.getByTestId('dialogue-date-sortie')).toHaveCount(0);
  const second = await enregistrerApercu(page, testInfo, /^Certificat-travail-SOR-002\.pdf$/);
  expect(second.texte).toContain('du 01/07/2024 au 30/06/2025');
  await page.getByTestId('fermer-apercu').click();

  await page.getByTestId('nav-journal').click();
  const journal = page.getByTestId('ecran-journal');
  await expect(journal.getByRole('row', { name: /SOR-001/ })).toContainText(
    'Certificat de travail émis',
  );
  await expect(journal.getByRole('row', { name: /SOR-002/ })).toContainText(
    'Certificat de travail émis',
  );
});

test('sur téléphone : fiche individuelle et registre dans le navigateur', async ({
  page,
}, testInfo) => {
  await page.setViewportSize({ width: 360, height: 760 });
  await ouvrirAvecExemples(page, 'module1');
  await page.getByTestId('btn-outils-mobile').click();
  await page.getByTestId('document-registre-personnel-a4').click();
  await expect(page.getByTestId('apercu-compte-page')).toHaveText(
    'Effectif de la page : 3 · cumulé : 3 · effectif total : 3',
  );
  await joindreCapture(page, testInfo, 'registre-360');
  await page.getByTestId('fermer-apercu').click();
  await page.getByRole('button', { name: 'Actions pour Marc Exemple' }).click();
  await page.getByTestId('action-ouvrir-module1').click();
  await page.getByTestId('document-attestation-travail-a4').click();
  await joindreCapture(page, testInfo, 'attestation-360');
  const { texte } = await enregistrerApercu(
    page,
    testInfo,
    /^Attestation-travail-DAD-2026-002\.pdf$/,
  );
  expect(texte).toContain("Chef d'équipe Commercial");
});
