/**
 * Dialogues modaux : Tab ne mène jamais à l'écran de derrière, Échap ferme, et le focus revient au
 * bouton qui a ouvert le dialogue.
 */
import { expect, test, type Page } from '@playwright/test';
import { ouvrirAvecExemples } from './espace-outils';

/** L'élément qui a le focus est-il hors du dialogue, sur l'écran de derrière ? */
const focusDerriere = (page: Page, testId: string) =>
  page.evaluate((id) => {
    const dialogue = document.querySelector(`[data-testid="${id}"]`);
    const actif = document.activeElement;
    // Au bout du dialogue, le navigateur peut sortir de la page (barre d'adresse) : rien derrière.
    return actif !== null && actif !== document.body && !dialogue?.contains(actif);
  }, testId);

const CAS: readonly {
  nom: string;
  ouvreur: string;
  dialogue: string;
  preparer?: (page: Page) => Promise<void>;
}[] = [
  {
    nom: 'confirmation de suppression',
    ouvreur: 'supprimer-selection-module3',
    dialogue: 'modal-suppression',
    preparer: (page) => page.getByRole('checkbox', { name: 'Sélectionner CNG-DAD-201' }).check(),
  },
  { nom: 'visionneuse A4', ouvreur: 'apercu-module3', dialogue: 'visualiseur-a4-interne' },
];

for (const cas of CAS) {
  test(`${cas.nom} : Tab reste dedans, Échap ferme, le focus revient au bouton`, async ({
    page,
  }) => {
    await ouvrirAvecExemples(page, 'module3');
    await cas.preparer?.(page);
    const ouvreur = page.getByTestId(cas.ouvreur);
    await ouvreur.focus();
    await page.keyboard.press('Enter');
    const dialogue = page.getByTestId(cas.dialogue);
    await expect(dialogue).toBeVisible();
    const nombre = await dialogue.locator('button:not([disabled])').count();
    for (let i = 0; i < nombre + 2; i++) {
      await page.keyboard.press('Tab');
      expect(await focusDerriere(page, cas.dialogue), `Tab n° ${i + 1}`).toBe(false);
    }
    await page.keyboard.press('Escape');
    await expect(dialogue).toHaveCount(0);
    await expect(ouvreur).toBeFocused();
  });
}
