// Dossiers salariés (module1) et un contrat chacun (module2), écrits directement dans la base de
// la page. Les dates suivent le jour de la page : une part des contrats finit dans les semaines
// qui viennent, une petite part est échue.

/** Fonction de page, sans rien capturer (voir `ecrireBulletins`). */
export async function ecrireSalariesEtContrats(n) {
  const [info] = await indexedDB.databases();
  const base = await new Promise((ok, ko) => {
    const d = indexedDB.open(info.name);
    d.onsuccess = () => ok(d.result);
    d.onerror = () => ko(d.error);
  });
  const aujourdHui = new Date();
  const texteDate = (decalage) => {
    const j = new Date(
      aujourdHui.getFullYear(),
      aujourdHui.getMonth(),
      aujourdHui.getDate() + decalage,
    );
    return `${String(j.getDate()).padStart(2, '0')}/${String(j.getMonth() + 1).padStart(2, '0')}/${j.getFullYear()}`;
  };
  const systeme = (i) => {
    const instant = new Date(Date.UTC(2025, 0, 1) + i * 60000).toISOString();
    return {
      id: crypto.randomUUID(),
      op_uuid: crypto.randomUUID(),
      version_enregistrement: 1,
      cree_le: instant,
      modifie_le: instant,
      est_exemple: false,
      est_formation: false,
    };
  };
  const t = base.transaction(['dossiers_salaries', 'contrats_avenants'], 'readwrite');
  const dossiers = t.objectStore('dossiers_salaries');
  const contrats = t.objectStore('contrats_avenants');
  const statutsContrat = ['En vigueur', 'À renouveler', 'Signé', 'Résilié'];
  for (let i = 0; i < n; i++) {
    const matricule = `DAD-B-${String(i).padStart(5, '0')}`;
    const nom = `Salarié ${i}`;
    const embauche = texteDate(-((i * 13) % 800));
    const salaire = 150000 + ((i * 7919) % 350000);
    dossiers.put({
      matricule_rh: matricule,
      nom_complet: nom,
      poste: 'Agent',
      departement: 'Administration',
      date_naissance: '01/01/1990',
      date_embauche: embauche,
      telephone: '+242 06 000 00 00',
      numero_cnss: `CNSS-${i}`,
      type_contrat: 'CDD',
      montant_attendu: salaire,
      montant_verse: 0,
      reste_a_payer: salaire,
      statut: 'Actif',
      observations: '',
      ...systeme(i),
    });
    contrats.put({
      numero_contrat: `CON-B-${String(i).padStart(5, '0')}`,
      matricule_rh: matricule,
      nom_complet: nom,
      type_contrat: 'CDD 12 mois',
      categorie_pro: 'Employé qualifié',
      date_debut: embauche,
      date_fin: texteDate(((i * 37) % 400) - 20),
      periode_essai: i % 2 === 0 ? 90 : 0,
      montant_attendu: salaire,
      montant_verse: 0,
      reste_a_payer: salaire,
      statut: statutsContrat[i % statutsContrat.length],
      observations: '',
      ...systeme(n + i),
    });
  }
  await new Promise((ok, ko) => {
    t.oncomplete = ok;
    t.onerror = () => ko(t.error);
  });
  base.close();
}
