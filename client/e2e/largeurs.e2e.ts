import { expect, test, type Page } from '@playwright/test';
import { creerProprietaire } from './outils';

/** Aucune page ne doit défiler en largeur : tout se lit sans glisser de côté. */
async function sansDefilementHorizontal(page: Page, ecran: string): Promise<void> {
  const { page: largeurPage, fenetre } = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth,
    fenetre: window.innerWidth,
  }));
  expect(largeurPage, `${ecran} déborde`).toBeLessThanOrEqual(fenetre);
}

for (const [largeur, hauteur] of [
  [360, 740],
  [1920, 1080],
] as const) {
  test(`chaque écran tient dans ${largeur} px de large`, async ({ page }) => {
    await page.setViewportSize({ width: largeur, height: hauteur });
    await page.goto('./');
    await expect(page.getByTestId('champ-identifiant')).toBeVisible();
    await sansDefilementHorizontal(page, 'initialisation');
    await creerProprietaire(page);
    await page.getByTestId('charger-exemples-accueil').click();
    await expect(page.getByTestId('kpi-total-fiches')).toContainText('15');
    await sansDefilementHorizontal(page, 'accueil');

    const aller = async (ecran: 'journal' | 'aide' | 'apropos') => {
      if (largeur < 640) {
        await page.getByTestId('bouton-menu-mobile').click();
        const libelles = {
          journal: 'Journal SHA-256',
          aide: 'Aide interactive',
          apropos: 'À propos',
        };
        await page.getByTestId('drawer-modules').getByText(libelles[ecran]).click();
      } else {
        await page.getByTestId(`nav-${ecran}`).click();
      }
      await expect(page.getByTestId(`ecran-${ecran}`)).toBeVisible();
    };
    await aller('journal');
    await page.getByTestId('btn-verifier-journal').click();
    await sansDefilementHorizontal(page, 'journal');
    await aller('aide');
    for (const onglet of ['module1', 'module4']) {
      await page.getByTestId(`onglet-aide-${onglet}`).click();
      await sansDefilementHorizontal(page, `aide ${onglet}`);
    }
    await aller('apropos');
    await sansDefilementHorizontal(page, 'apropos');
    await page.getByTestId('bouton-verrouiller').click();
    await expect(page.getByTestId('ecran-connexion')).toBeVisible();
    await sansDefilementHorizontal(page, 'connexion');
  });
}

test('à 800 px, les capitales accentuées du rail latéral se lisent entières', async ({ page }) => {
  await page.setViewportSize({ width: 800, height: 900 });
  await creerProprietaire(page);
  const libelles = page.locator('.barre-laterale.etroite .barre-entree span:last-child');
  await expect(libelles.filter({ hasText: 'Équipe' })).toBeVisible();
  // La boîte du texte (hampes et accents compris) tient dans celle qui le rogne.
  const rognes = await libelles.evaluateAll((elements) =>
    elements
      .filter((e) => {
        const texte = document.createRange();
        texte.selectNodeContents(e);
        const t = texte.getBoundingClientRect();
        const b = e.getBoundingClientRect();
        return t.top < b.top - 0.5 || t.bottom > b.bottom + 0.5;
      })
      .map((e) => e.textContent),
  );
  expect(rognes).toEqual([]);
});
