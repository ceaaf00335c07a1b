/** Gestes communs des tests des paramètres : ouvrir l'écran, fabriquer une image dans la page. */
import { expect, type Page } from '@playwright/test';

export async function ouvrirParametres(page: Page): Promise<void> {
  await page.getByTestId('bouton-parametres').click();
  await expect(page.getByTestId('ecran-parametres')).toBeVisible();
}

export const messageParametres = (page: Page) => page.getByTestId('message-parametres');

/** Image dessinée par le navigateur : moitié gauche opaque, moitié droite transparente. */
export async function imageDessinee(
  page: Page,
  largeur: number,
  hauteur: number,
  type: 'image/png' | 'image/jpeg',
): Promise<Buffer> {
  const dataUrl = await page.evaluate(
    ([l, h, t]) => {
      const toile = document.createElement('canvas');
      toile.width = l;
      toile.height = h;
      const contexte = toile.getContext('2d') as CanvasRenderingContext2D;
      contexte.fillStyle = '#1d3f91';
      contexte.fillRect(0, 0, l / 2, h);
      return toile.toDataURL(t);
    },
    [largeur, hauteur, type] as const,
  );
  return Buffer.from(dataUrl.split(',')[1], 'base64');
}
