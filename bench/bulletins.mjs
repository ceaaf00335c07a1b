// Bulletins de paie (module4) écrits directement dans la base de la page, comme s'ils avaient été saisis.

/**
 * Fonction de page, sans rien capturer : passée telle quelle à Playwright ou, par son texte,
 * à un script WebDriver dans la vraie fenêtre. Écrit `n` bulletins numérotés à partir de `premier`.
 */
export async function ecrireBulletins(n, premier = 0) {
  const [info] = await indexedDB.databases();
  const base = await new Promise((ok, ko) => {
    const d = indexedDB.open(info.name);
    d.onsuccess = () => ok(d.result);
    d.onerror = () => ko(d.error);
  });
  const periodes = ['Novembre 2026', 'Décembre 2026', 'Janvier 2027', '13e Mois / Prime'];
  const modes = ['Virement bancaire', 'MTN Mobile Money', 'Airtel Money', 'Espèces'];
  const statuts = ['Payé', 'Acompte versé', 'Validé', 'En attente'];
  const prenoms = ['Aline', 'Marc', 'Sophie', 'Éric', 'Fatou', 'Jean', 'Mireille', 'Yves'];
  const noms = ['Mabiala', 'Ngoma', 'Okemba', 'Loubaki', 'Massamba', 'Itoua', 'Bouanga'];
  const t = base.transaction('paie_salaires', 'readwrite');
  const store = t.objectStore('paie_salaires');
  const debut = Date.UTC(2026, 0, 1);
  for (let i = premier; i < premier + n; i++) {
    const quantite = 1 + (i % 3);
    const prix = 150000 + ((i * 7919) % 350000);
    const verse = prix * quantite - ((i * 131) % 40000);
    const jour = new Date(debut + (i % 700) * 86400000);
    const dd = String(jour.getUTCDate()).padStart(2, '0');
    const mm = String(jour.getUTCMonth() + 1).padStart(2, '0');
    const instant = new Date(debut + i * 60000).toISOString();
    store.put({
      numero_bulletin: `PAI-2026-${String(i).padStart(5, '0')}`,
      date_paie: `${dd}/${mm}/${jour.getUTCFullYear()}`,
      matricule_rh: `DAD-2026-${String(i % 900).padStart(3, '0')}`,
      nom_complet: `${prenoms[i % prenoms.length]} ${noms[(i * 3) % noms.length]}`,
      periode: periodes[i % periodes.length],
      quantite,
      prix_unitaire: prix,
      montant_total: prix * quantite,
      montant_verse: verse,
      reste_a_payer: Math.max(0, prix * quantite - verse),
      mode_reglement: modes[i % modes.length],
      statut: statuts[i % statuts.length],
      observations: `Bulletin ${i} : primes et retenues du mois.`,
      id: crypto.randomUUID(),
      op_uuid: crypto.randomUUID(),
      version_enregistrement: 1,
      cree_le: instant,
      modifie_le: instant,
      est_exemple: false,
      est_formation: false,
    });
  }
  await new Promise((ok, ko) => {
    t.oncomplete = ok;
    t.onerror = () => ko(t.error);
  });
  base.close();
}

/** Script de page (voir scripts_page.mjs) : `args[0]` bulletins numérotés à partir de `args[1]`. */
export const SCRIPT_ECRIRE_BULLETINS = `await (${ecrireBulletins.toString()})(args[0], args[1]); rendre(true);`;

export async function remplirModule4(page, nombre) {
  await page.evaluate(ecrireBulletins, nombre);
}

/** Page rechargée, module Paie ouvert jusqu'à sa première ligne. */
export async function ouvrirModule4(page) {
  const delai = { timeout: 300_000 };
  await page.reload();
  await page.getByTestId('accueil').waitFor(delai);
  await page.getByTestId('nav-module4').click();
  await page.getByTestId('liste-module4').locator('tbody tr.ligne-fiche').first().waitFor(delai);
}
