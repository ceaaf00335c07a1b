/** Gestes communs des tests de bout en bout. */
import { expect, type Page, type TestInfo } from '@playwright/test';

export const PIN_PROPRIETAIRE = '482913';

/** Premier démarrage : crée le Propriétaire depuis l'étape 1 seule et attend le tableau de bord. */
export async function creerProprietaire(page: Page, identifiant = 'proprio'): Promise<void> {
  await page.goto('./');
  await page.getByTestId('champ-identifiant').fill(identifiant);
  await page.getByTestId('champ-pin').fill(PIN_PROPRIETAIRE);
  await page.getByTestId('bouton-creer-proprietaire').click();
  await expect(page.getByTestId('accueil')).toBeVisible();
}

export async function deverrouiller(page: Page, identifiant: string, pin: string): Promise<void> {
  const champ = page.getByTestId('login-identifiant');
  if ((await champ.evaluate((e) => e.tagName)) === 'SELECT') await champ.selectOption(identifiant);
  else await champ.fill(identifiant);
  await page.getByTestId('login-pin').fill(pin);
  await page.getByTestId('bouton-deverrouiller').click();
}

/** L'écran « module » affiche le module attendu, quel que soit le contenu de son espace. */
export async function attendreModule(page: Page, moduleId: string): Promise<void> {
  await expect(page.locator('.application')).toHaveAttribute('data-ecran', 'module');
  await expect(page.locator('.application')).toHaveAttribute('data-module', moduleId);
}

/** Retour tel que le lèvent les boutons « Retour » (et le geste système sur téléphone). */
export async function retour(page: Page): Promise<void> {
  await page.evaluate(() => window.dispatchEvent(new Event('tandik-back')));
}

/** Capture jointe au résultat du test (et gardée dans son dossier de sortie). */
export async function joindreCapture(page: Page, testInfo: TestInfo, nom: string): Promise<void> {
  const chemin = testInfo.outputPath(`${nom}.png`);
  await page.screenshot({ path: chemin, fullPage: true, animations: 'disabled' });
  await testInfo.attach(nom, { path: chemin, contentType: 'image/png' });
}

interface CompteInsere {
  identifiant: string;
  nom_complet: string;
  role: string;
  pin: string;
  actif?: boolean;
}

/**
 * Ajoute des comptes directement dans la base de la page, empreinte du PIN comprise,
 * comme le ferait l'écran Équipe.
 */
export async function insererComptes(page: Page, ...comptes: CompteInsere[]): Promise<void> {
  for (const compte of comptes) await insererCompte(page, compte);
}

/** Verrouille puis recharge : les comptes ajoutés dans la base sont lus au démarrage suivant. */
export async function verrouillerEtRecharger(page: Page): Promise<void> {
  await page.getByTestId('bouton-verrouiller').click();
  await page.reload();
}

async function insererCompte(page: Page, compte: CompteInsere): Promise<void> {
  await page.evaluate(async (c) => {
    const sel = crypto.getRandomValues(new Uint8Array(16));
    const hex = (o: Uint8Array) => Array.from(o, (x) => x.toString(16).padStart(2, '0')).join('');
    const cle = await crypto.subtle.importKey(
      'raw',
      new TextEncoder().encode(c.pin),
      'PBKDF2',
      false,
      ['deriveBits'],
    );
    const bits = await crypto.subtle.deriveBits(
      { name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations: 600_000 },
      cle,
      256,
    );
    const [info] = await indexedDB.databases();
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const d = indexedDB.open(info.name as string);
      d.onsuccess = () => ok(d.result);
      d.onerror = () => ko(d.error);
    });
    await new Promise<void>((ok, ko) => {
      const t = base.transaction('comptes', 'readwrite');
      t.objectStore('comptes').put({
        id: crypto.randomUUID(),
        identifiant: c.identifiant,
        nom_affiche: c.identifiant,
        nom_complet: c.nom_complet,
        role: c.role,
        sel_hex: hex(sel),
        pin_hash_hex: hex(new Uint8Array(bits)),
        mot_de_passe_hash_hex: hex(new Uint8Array(bits)),
        actif: c.actif ?? true,
        premier_acces: false,
        telephone_whatsapp: '',
        cree_le: new Date().toISOString(),
      });
      t.oncomplete = () => ok();
      t.onerror = () => ko(t.error);
    });
    base.close();
  }, compte);
}

/**
 * Modifie les détails de l'entrée de rang donné (ordre de la chaîne) sans recalculer son
 * empreinte, ou la supprime.
 */
export async function falsifierEntreeJournal(
  page: Page,
  rang: number,
  falsification: 'modifier' | 'supprimer' = 'modifier',
): Promise<void> {
  await page.evaluate(
    async ([r, f]) => {
      const [info] = await indexedDB.databases();
      const base = await new Promise<IDBDatabase>((ok, ko) => {
        const d = indexedDB.open(info.name as string);
        d.onsuccess = () => ok(d.result);
        d.onerror = () => ko(d.error);
      });
      await new Promise<void>((ok, ko) => {
        const t = base.transaction('journal', 'readwrite');
        const lecture = t.objectStore('journal').index('horodatage').getAll();
        lecture.onsuccess = () => {
          const entree = lecture.result[r];
          if (f === 'supprimer') t.objectStore('journal').delete(entree.id);
          else t.objectStore('journal').put({ ...entree, details: `${entree.details};falsifie=1` });
        };
        t.oncomplete = () => ok();
        t.onerror = () => ko(t.error);
      });
      base.close();
    },
    [rang, falsification] as const,
  );
}

/**
 * Prolonge le journal de la page d'entrées correctement chaînées (et son ancre), écrites hors
 * de l'application : recharger ensuite, la page ouverte ne les connaît pas.
 */
export async function prolongerJournal(page: Page, nombre: number): Promise<void> {
  await page.evaluate(async (n) => {
    const [info] = await indexedDB.databases();
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const d = indexedDB.open(info.name as string);
      d.onsuccess = () => ok(d.result);
      d.onerror = () => ko(d.error);
    });
    const lire = <T>(demande: IDBRequest<T>) =>
      new Promise<T>((ok, ko) => {
        demande.onsuccess = () => ok(demande.result);
        demande.onerror = () => ko(demande.error);
      });
    const existantes = await lire(
      base.transaction('journal').objectStore('journal').index('horodatage').getAll(),
    );
    const derniere = existantes[existantes.length - 1];
    const hex = (o: ArrayBuffer) =>
      Array.from(new Uint8Array(o), (x) => x.toString(16).padStart(2, '0')).join('');
    let precedent: string = derniere.hash_courant;
    let instant = Date.parse(derniere.horodatage);
    const nouvelles: Record<string, unknown>[] = [];
    for (let k = 0; k < n; k++) {
      const champs = {
        id: crypto.randomUUID(),
        version_chaine: 2,
        hash_precedent: precedent,
        horodatage: new Date(++instant).toISOString(),
        utilisateur: 'proprio',
        action: 'MODIFICATION',
        cible: `paie_salaires:bulletin-${k}`,
        details: 'version=2',
      };
      const texte = JSON.stringify([
        2,
        champs.id,
        champs.hash_precedent,
        champs.horodatage,
        champs.utilisateur,
        champs.action,
        champs.cible,
        champs.details,
      ]);
      precedent = hex(await crypto.subtle.digest('SHA-256', new TextEncoder().encode(texte)));
      nouvelles.push({ ...champs, hash_courant: precedent });
    }
    await new Promise<void>((ok, ko) => {
      const t = base.transaction(['journal', 'meta'], 'readwrite');
      const magasin = t.objectStore('journal');
      for (const entree of nouvelles) magasin.put(entree);
      t.objectStore('meta').put({
        cle: 'ancre_journal',
        valeur: { total: existantes.length + n, dernier_hash: precedent },
      });
      t.oncomplete = () => ok();
      t.onerror = () => ko(t.error);
    });
    base.close();
  }, nombre);
}

/** Contenu de la base de la page : fiches d'une table et actions du journal. */
export async function lireBase(page: Page, table: string) {
  return page.evaluate(async (t) => {
    const [info] = await indexedDB.databases();
    const base = await new Promise<IDBDatabase>((ok, ko) => {
      const r = indexedDB.open(info.name as string);
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    const tout = (store: string) =>
      new Promise<Record<string, unknown>[]>((ok, ko) => {
        const r = base.transaction(store).objectStore(store).getAll();
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
    const fiches = await tout(t);
    // Seules les entrées ont une action.
    const journal = (await tout('journal')).flatMap((e) => (e.action ? [e.action] : []));
    base.close();
    return { fiches, journal };
  }, table);
}
