// Instantané réaliste des mesures du réseau local : 28 500 fiches, environ 17 Mo de JSON.
// Autonome (aucune importation) : la mesure de l'hôte l'envoie tel quel à la page.
export function genererInstantane() {
  const remplissage =
    'Pièces vérifiées, dossier complet, aucune remarque particulière. '.repeat(1) +
    'À revoir en fin d’année.';
  const fiche = (table, i, champs) => ({
    id: `${table}-${String(i).padStart(6, '0')}-0000-4000-8000-000000000000`,
    op_uuid: `op-${table}-${i}`,
    version_enregistrement: 1 + (i % 4),
    cree_le: '2024-01-15T08:30:00.000Z',
    modifie_le: '2026-11-02T16:45:12.345Z',
    est_exemple: false,
    est_formation: false,
    matricule_rh: `MAT-${String(i % 500).padStart(4, '0')}`,
    nom_complet: `Salarié numéro ${i % 500}`,
    observations: remplissage,
    ...champs,
  });
  const table = (nom, nombre, champs) =>
    Array.from({ length: nombre }, (_, i) => fiche(nom, i, champs(i)));
  return {
    app_nom: 'TANDIK Rodarev OD Aze',
    app_version: '1.0.1',
    identifiant_paquet: 'org.exemple.tandik.bench.app',
    structure: { nomOrganisme: 'Entreprise de mesure' },
    comptes: [
      {
        id: 'c-gest',
        identifiant: 'gest',
        nom_complet: 'Gérant',
        role: 'gestionnaire',
        actif: true,
        sel_hex: '0'.repeat(32),
        pin_hash_hex: '1'.repeat(64),
        mot_de_passe_hash_hex: '',
        premier_acces: false,
      },
    ],
    invitations: [],
    tombstones: [],
    tables: {
      dossiers_salaries: table('dossiers_salaries', 500, (i) => ({
        poste: 'Agent administratif',
        departement: 'Administration',
        date_embauche: '01/03/2019',
        montant_attendu: 250000 + i,
        statut: 'Actif',
      })),
      contrats_avenants: table('contrats_avenants', 1500, (i) => ({
        numero_contrat: `CON-2024-${i}`,
        type_contrat: 'CDI',
        date_debut: '01/01/2024',
        montant_attendu: 250000,
        statut: 'En vigueur',
      })),
      conges_absences: table('conges_absences', 9000, (i) => ({
        reference_conge: `CON-2025-${i}`,
        type_absence: 'Congé annuel payé',
        date_debut: '02/08/2025',
        date_retour: '23/08/2025',
        quantite: 15,
        statut: 'Approuvé',
      })),
      paie_salaires: table('paie_salaires', 16500, (i) => ({
        numero_bulletin: `PAI-2025-${i}`,
        periode: 'Novembre 2026',
        quantite: 1,
        prix_unitaire: 250000,
        montant_total: 250000,
        montant_verse: 250000,
        reste_a_payer: 0,
        mode_reglement: 'Virement bancaire',
        statut: 'Payé',
      })),
      evaluations_discipline: table('evaluations_discipline', 1000, (i) => ({
        reference_suivi: `EVA-2025-${i}`,
        type_acte: 'Entretien annuel',
        note_eval: 14.5,
        statut: 'Validé',
      })),
    },
  };
}

// Instantané réduit remis après la modification d'une fiche de paie : mêmes petits membres, et la
// fiche telle que la base la tient. Autonome, comme genererInstantane.
export function genererInstantaneReduit(instantane, rang) {
  const { tables, ...legers } = instantane;
  const fiche = tables.paie_salaires[rang % tables.paie_salaires.length];
  const record = {
    ...fiche,
    version_enregistrement: fiche.version_enregistrement + 1,
    observations: `Fiche modifiée (${rang})`,
  };
  return { ...legers, fiches_modifiees: [{ table: 'paie_salaires', id: record.id, record }] };
}

// Le plus de tombstones que le poste principal garde : ils partent avec chaque envoi réduit.
export function genererTombstones() {
  return Array.from({ length: 2000 }, (_, i) => ({
    table: 'paie_salaires',
    id: `paie_salaires-${String(i).padStart(6, '0')}-0000-4000-8000-000000000000`,
    deleted_at: '2026-11-02T16:45:12.345Z',
    deleted_by: 'gest',
  }));
}
