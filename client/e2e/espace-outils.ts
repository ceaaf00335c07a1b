/** Gestes communs des tests de l'espace module. */
import { expect, type Page } from '@playwright/test';
import { catalogueModules } from '../src/noyau/catalogueModules';
import type { DefinitionModule } from '../src/noyau/definitions';
import { creerProprietaire } from './outils';

export const module = (id: string): DefinitionModule =>
  catalogueModules.find((m) => m.id === id) as DefinitionModule;

/** Propriétaire créé, exemples chargés, puis le module ouvert depuis la barre latérale. */
export async function ouvrirAvecExemples(page: Page, moduleId: string): Promise<void> {
  await creerProprietaire(page);
  await page.getByTestId('charger-exemples-accueil').click();
  await expect(page.getByTestId('charger-exemples-accueil')).toHaveCount(0);
  await ouvrirModule(page, moduleId);
}

export async function ouvrirModule(page: Page, moduleId: string): Promise<void> {
  // La barre latérale existe dès 640 px ; en dessous, le menu principal.
  if ((page.viewportSize()?.width ?? 1280) >= 640)
    await page.getByTestId(`nav-${moduleId}`).click();
  else {
    await page.getByTestId('bouton-menu-mobile').click();
    await page
      .getByTestId('drawer-modules')
      .getByRole('button', { name: module(moduleId).nom })
      .click();
  }
  await expect(page.getByTestId(`recherche-${moduleId}`)).toBeVisible();
}

export const messageInfo = (page: Page) => page.getByTestId('message-info-module');

/** Remplit tout le formulaire ouvert ; les textes portent la marque pour être retrouvés. */
export async function remplirFormulaire(
  page: Page,
  definition: DefinitionModule,
  marque: string,
): Promise<void> {
  for (const champ of definition.champs) {
    const entree = page.getByTestId(`champ-${champ.cle}`);
    switch (champ.type) {
      case 'texte':
      case 'reference':
        await entree.fill(`${marque} ${champ.cle}`);
        break;
      case 'textarea':
        await entree.fill(`Note ${marque}`);
        break;
      case 'entier':
      case 'montant':
        await entree.fill('12 000');
        break;
      case 'decimal':
        await entree.fill('14,5');
        break;
      case 'date':
        await entree.fill('');
        await entree.pressSequentially('05032024');
        break;
      default:
        break;
    }
  }
}

/**
 * Bulletins écrits d'un bloc dans la base de la page, sans passer par les écrans ; références
 * « {prefixe}00042 », matricule du salarié en option.
 */
export async function semerBulletins(
  page: Page,
  nombre: number,
  { prefixe = 'BP-', matricules = false, periode = '' } = {},
): Promise<void> {
  await page.evaluate(
    async ({ n, prefixe, matricules, periode }) => {
      const [info] = await indexedDB.databases();
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const demande = indexedDB.open(info.name as string);
        demande.onsuccess = () => ok(demande.result);
        demande.onerror = () => ko(demande.error);
      });
      const transaction = base.transaction('paie_salaires', 'readwrite');
      for (let i = 0; i < n; i++) {
        const instant = new Date(Date.UTC(2026, 0, 1) + i * 60_000).toISOString();
        transaction.objectStore('paie_salaires').put({
          id: `b-${i}`,
          op_uuid: `op-${i}`,
          version_enregistrement: 1,
          cree_le: instant,
          modifie_le: instant,
          est_exemple: false,
          est_formation: false,
          numero_bulletin: `${prefixe}${String(i).padStart(5, '0')}`,
          ...(matricules
            ? { matricule_rh: `DAD-2026-${String(i % 10_000).padStart(4, '0')}` }
            : {}),
          // Dates de paie dans un autre ordre que les modifications : celui de la liste.
          date_paie: `${String((i % 28) + 1).padStart(2, '0')}/${String((i % 12) + 1).padStart(2, '0')}/2026`,
          nom_complet: `Salarié ${i}`,
          montant_total: 1_000_000,
          ...(periode ? { periode } : {}),
        });
      }
      await new Promise((ok, ko) => {
        transaction.oncomplete = ok;
        transaction.onerror = () => ko(transaction.error);
      });
      base.close();
    },
    { n: nombre, prefixe, matricules, periode },
  );
}
