import { expect, test } from '@playwright/test';
import { pbkdf2Sync } from 'node:crypto';
import { deverrouiller, PIN_PROPRIETAIRE } from './outils';

// Un téléphone ouvre le client en HTTP sous le nom du poste : pas un contexte sécurisé.
const NOM_NON_SECURISE = 'bureau.test';

test('hors contexte sécurisé, le Propriétaire est créé puis déverrouillé par le calcul WebAssembly', async ({
  playwright,
}, testInfo) => {
  const options = testInfo.project.use.launchOptions ?? {};
  const navigateur = await playwright.chromium.launch({
    ...options,
    args: [...(options.args ?? []), `--host-resolver-rules=MAP ${NOM_NON_SECURISE} 127.0.0.1`],
  });
  try {
    const page = await navigateur.newPage({ locale: 'fr-FR' });
    const modules: string[] = [];
    page.on('request', (r) => {
      if (r.url().endsWith('.wasm')) modules.push(r.url());
    });
    const erreurs: string[] = [];
    page.on('console', (m) => {
      if (m.type() === 'error') erreurs.push(m.text());
    });
    const port = new URL(String(testInfo.project.use.baseURL)).port;
    await page.goto(`http://${NOM_NON_SECURISE}:${port}/`);
    expect(
      await page.evaluate(() => [isSecureContext, typeof crypto.subtle, typeof crypto.randomUUID]),
    ).toEqual([false, 'undefined', 'undefined']);

    await page.getByTestId('champ-identifiant').fill('proprio');
    await page.getByTestId('champ-pin').fill(PIN_PROPRIETAIRE);
    await page.getByTestId('bouton-creer-proprietaire').click();
    await expect(page.getByTestId('accueil')).toBeVisible();
    expect(modules).toHaveLength(1);

    const compte = await page.evaluate(async () => {
      const [info] = await indexedDB.databases();
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const d = indexedDB.open(info.name as string);
        d.onsuccess = () => ok(d.result);
        d.onerror = () => ko(d.error);
      });
      const comptes = await new Promise<{ id: string; sel_hex: string; pin_hash_hex: string }[]>(
        (ok, ko) => {
          const lecture = base.transaction('comptes').objectStore('comptes').getAll();
          lecture.onsuccess = () => ok(lecture.result);
          lecture.onerror = () => ko(lecture.error);
        },
      );
      base.close();
      return comptes[0];
    });
    expect(compte.id).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    expect(compte.pin_hash_hex).toBe(
      pbkdf2Sync(
        PIN_PROPRIETAIRE,
        Buffer.from(compte.sel_hex, 'hex'),
        600_000,
        32,
        'sha256',
      ).toString('hex'),
    );

    await page.getByTestId('bouton-verrouiller').click();
    await deverrouiller(page, 'proprio', '000000');
    await expect(page.getByRole('alert')).toHaveText('Code PIN incorrect. Veuillez réessayer.');
    await deverrouiller(page, 'proprio', PIN_PROPRIETAIRE);
    await expect(page.getByTestId('accueil')).toBeVisible();
    expect(erreurs).toEqual([]);
  } finally {
    await navigateur.close();
  }
});
