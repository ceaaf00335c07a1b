import { expect, test, type Page } from '@playwright/test';
import { module, ouvrirModule, remplirFormulaire, semerBulletins } from './espace-outils';
import { creerProprietaire } from './outils';

const NOMBRE = 30_000;

/** Fiches réelles que la base tient vraiment, lues sans l'application. */
function compterEnBase(page: Page): Promise<number> {
  return page.evaluate(async () => {
    const [info] = await indexedDB.databases();
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const demande = indexedDB.open(info.name as string);
      demande.onsuccess = () => ok(demande.result);
      demande.onerror = () => ko(demande.error);
    });
    let total = 0;
    for (const table of [...base.objectStoreNames]) {
      if (['comptes', 'parametres', 'journal', 'meta', 'formation'].includes(table)) continue;
      const fiches = await new Promise<{ est_formation?: boolean }[]>((ok, ko) => {
        const demande = base.transaction(table).objectStore(table).getAll();
        demande.onsuccess = () => ok(demande.result as { est_formation?: boolean }[]);
        demande.onerror = () => ko(demande.error);
      });
      total += fiches.filter((f) => f.est_formation !== true).length;
    }
    base.close();
    return total;
  });
}

test('30 000 bulletins : lignes à l’ouverture, recherche à chaque frappe, compteurs égaux à la base', async ({
  page,
}) => {
  test.setTimeout(240_000);
  await creerProprietaire(page);
  await semerBulletins(page, NOMBRE);
  await page.reload();
  const total = page.getByTestId('kpi-total-fiches');
  await expect(total).toContainText(String(NOMBRE), { timeout: 90_000 });

  // Tout ce que le décompte affiche pendant l'ouverture : jamais un nombre faux en attendant.
  await page.evaluate(() => {
    const vus: string[] = [];
    Object.assign(window, { decomptesVus: vus });
    new MutationObserver(() => {
      const texte = document.querySelector('[data-testid="decompte-module4"]')?.textContent;
      if (texte && vus.at(-1) !== texte) vus.push(texte);
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  });
  await ouvrirModule(page, 'module4');
  const lignes = page.getByTestId('liste-module4').locator('tbody tr.ligne-fiche');
  const decompte = page.getByTestId('decompte-module4');
  await expect(lignes.first()).toBeVisible();
  await expect(decompte).toHaveText(`${NOMBRE} éléments`, { timeout: 90_000 });
  const vus = await page.evaluate(
    () => (window as unknown as { decomptesVus: string[] }).decomptesVus,
  );
  expect(vus.filter((texte) => /\d/.test(texte))).toEqual([`${NOMBRE} éléments`]);

  // Un total de 30 milliards se lit entier dans sa carte, sur bureau comme sur téléphone.
  for (const largeur of [1200, 360]) {
    await page.setViewportSize({ width: largeur, height: 800 });
    await expect(page.getByTestId('chiffre-cle').first()).toContainText('30 000 000 000 FCFA');
    await expect
      .poll(() =>
        page.$$eval('.chiffres-module .indicateur-valeur', (valeurs) =>
          valeurs.filter((v) => v.scrollWidth > v.clientWidth).map((v) => v.textContent),
        ),
      )
      .toEqual([]);
  }
  await page.setViewportSize({ width: 1280, height: 800 });

  const recherche = page.getByTestId('recherche-module4');
  for (const [texte, attendu] of [
    ['bp-0001', '10 éléments'],
    ['bp-00012', '1 élément'],
  ]) {
    await recherche.fill(texte);
    await expect(decompte).toHaveText(attendu);
  }

  await page.getByRole('checkbox', { name: 'Sélectionner BP-00012' }).check();
  await page.getByTestId('supprimer-selection-module4').click();
  await page.getByTestId('confirmer-suppression').click();
  // Tant que la boîte est ouverte, l'écran derrière elle est inerte : la saisie n'y arriverait pas.
  await expect(page.getByTestId('modal-suppression')).toHaveCount(0);
  await recherche.fill('');
  await expect(decompte).toHaveText(`${NOMBRE - 1} éléments`);

  await page.getByTestId('ajouter-module4').click();
  await remplirFormulaire(page, module('module4'), 'Volume');
  await page.getByTestId('bouton-enregistrer').click();
  await expect(decompte).toHaveText(`${NOMBRE} éléments`);

  await page.getByTestId('nav-accueil').click();
  await expect(total).toContainText(String(await compterEnBase(page)));
  await expect(page.getByTestId('acces-module4').locator('.badge')).toHaveText(String(NOMBRE));

  // Relancée, la page peint d'abord les lignes de la dernière liste complète : pendant que la
  // table se lit, les premières lignes visibles ne changent jamais.
  await page.reload();
  await expect(page.getByTestId('nav-module4')).toBeVisible();
  await page.evaluate(() => {
    const vues = { lignes: [] as string[], decomptes: [] as string[] };
    Object.assign(window, { premieresVues: vues });
    new MutationObserver(() => {
      const premieres = [
        ...document.querySelectorAll('[data-testid="liste-module4"] tbody tr.ligne-fiche'),
      ].slice(0, 10);
      const texte = premieres.map((ligne) => ligne.textContent).join(' | ');
      if (texte && vues.lignes.at(-1) !== texte) vues.lignes.push(texte);
      const decompte = document.querySelector('[data-testid="decompte-module4"]')?.textContent;
      if (decompte && vues.decomptes.at(-1) !== decompte) vues.decomptes.push(decompte);
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  });
  await ouvrirModule(page, 'module4');
  await expect(decompte).toHaveText(`${NOMBRE} éléments`, { timeout: 90_000 });
  const relance = await page.evaluate(
    () =>
      (window as unknown as { premieresVues: { lignes: string[]; decomptes: string[] } })
        .premieresVues,
  );
  expect(relance.decomptes).toContain('Chargement des autres fiches…');
  expect(relance.lignes).toHaveLength(1);
  expect(relance.lignes[0].split(' | ')).toHaveLength(10);
});
