/** Contrôle automatique WCAG AA (axe-core) des écrans principaux, en thèmes clair et sombre. */
import { createRequire } from 'node:module';
import { expect, test, type Page } from '@playwright/test';
import { ouvrirAvecExemples } from './espace-outils';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

interface Violation {
  id: string;
  nodes: { target: string[]; failureSummary?: string }[];
}

/** Violations WCAG 2.1 A et AA de la page telle qu'elle est affichée. */
async function violations(page: Page): Promise<string[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: AXE });
  const trouvees = await page.evaluate(async () => {
    const axe = (window as unknown as { axe: { run: (...a: unknown[]) => Promise<unknown> } }).axe;
    const resultat = (await axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
    })) as { violations: Violation[] };
    return resultat.violations;
  });
  return trouvees.flatMap((v) =>
    v.nodes.map((n) => `${v.id} ${n.target.join(' ')} : ${n.failureSummary ?? ''}`),
  );
}

for (const theme of ['clair', 'sombre'] as const) {
  test(`aucune violation WCAG AA en thème ${theme}`, async ({ page }) => {
    test.setTimeout(120_000);
    await page.setViewportSize({ width: 1200, height: 800 });
    await ouvrirAvecExemples(page, 'module1');
    if (theme === 'sombre') {
      await page.getByTestId('bouton-theme').click();
      await expect(page.locator('html')).toHaveAttribute('data-theme', 'sombre');
    }
    const constats: Record<string, string[]> = {};
    const noter = async (ecran: string) => {
      constats[ecran] = await violations(page);
    };

    // La liste des salariés montre des pastilles de statut vertes et bleues.
    await expect(page.getByTestId('liste-module1').locator('.badge-statut')).toHaveCount(3);
    await noter('liste');
    await page.getByTestId('ajouter-module1').click();
    await expect(page.getByTestId('formulaire-module1')).toBeVisible();
    await noter('formulaire');
    await page.getByRole('button', { name: 'Annuler' }).last().click();
    await page.getByTestId('nav-accueil').click();
    await expect(page.getByTestId('kpi-total-fiches')).toContainText('15');
    await noter('tableau de bord');
    for (const [ecran, bouton] of [
      ['parametres', 'bouton-parametres'],
      ['equipe', 'nav-equipe'],
      ['journal', 'nav-journal'],
    ] as const) {
      await page.getByTestId(bouton).click();
      await expect(page.getByTestId(`ecran-${ecran}`)).toBeVisible();
      await noter(ecran);
    }
    expect(constats).toEqual({
      liste: [],
      formulaire: [],
      'tableau de bord': [],
      parametres: [],
      equipe: [],
      journal: [],
    });
  });
}
