import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  catalogueModules,
  definitionDeTable,
  estTableModule,
} from '../../src/noyau/catalogueModules';
import type { DefinitionModule } from '../../src/noyau/definitions';
import {
  calculerChamps,
  evaluerIndicateurs,
  valeursParDefaut,
} from '../../src/noyau/servicesDefinition';

afterEach(() => {
  vi.useRealTimers();
});

const module = (id: string): DefinitionModule =>
  catalogueModules.find((m) => m.id === id) as DefinitionModule;

describe('catalogue', () => {
  it('range les cinq modules et leurs tables dans l’ordre des menus', () => {
    expect(catalogueModules.map((m) => [m.id, m.table, m.nomCourt])).toEqual([
      ['module1', 'dossiers_salaries', 'Salariés'],
      ['module2', 'contrats_avenants', 'Contrats'],
      ['module3', 'conges_absences', 'Congés'],
      ['module4', 'paie_salaires', 'Paie'],
      ['module5', 'evaluations_discipline', 'Suivi RH'],
    ]);
    expect(estTableModule('paie_salaires')).toBe(true);
    expect(estTableModule('comptes')).toBe(false);
    expect(() => definitionDeTable('meta')).toThrow('Table inconnue : meta');
  });

  it.each(catalogueModules.map((m) => [m.id, m] as const))(
    '%s : colonnes, tri, statut et exemples cohérents avec ses champs',
    (_id, definition) => {
      const cles = definition.champs.map((c) => c.cle);
      expect(new Set(cles).size).toBe(cles.length);
      for (const colonne of definition.colonnes) expect(cles).toContain(colonne);
      expect(cles).toContain(definition.triDefaut.colonne);
      expect(definition.triDefaut.sens).toBe('desc');
      expect(definition.champs.filter((c) => c.type === 'statut').map((c) => c.cle)).toEqual([
        'statut',
      ]);
      expect(definition.exemples.length).toBe(3);
      for (const exemple of definition.exemples) {
        for (const cle of Object.keys(exemple)) expect(cles).toContain(cle);
        const obligatoires = definition.champs.filter((c) => c.obligatoire).map((c) => c.cle);
        for (const cle of obligatoires) expect(exemple).toHaveProperty(cle);
        for (const champ of definition.champs.filter((c) => c.options)) {
          expect(champ.options).toContain(exemple[champ.cle]);
        }
      }
      expect(definition.exemples.map((e) => [e.matricule_rh, e.nom_complet])).toEqual([
        ['DAD-2026-001', 'Aline Exemple'],
        ['DAD-2026-002', 'Marc Exemple'],
        ['DAD-2026-003', 'Sophie Exemple'],
      ]);
    },
  );

  it('écrit les téléphones d’exemple au format +242 0X XXX XX XX', () => {
    for (const exemple of module('module1').exemples) {
      expect(exemple.telephone).toMatch(/^\+242 0\d \d{3} \d{2} \d{2}$/);
    }
  });
});

describe('valeurs par défaut', () => {
  it('propose date du jour là où elle a un sens, numéros automatiques, première option, sinon vide', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2026, 10, 28, 9, 30, 0, 0));
    const ms = String(Date.now()).slice(-4);
    expect(valeursParDefaut(module('module4'))).toEqual({
      numero_bulletin: `PAI-2026-${ms}`,
      date_paie: '28/11/2026',
      matricule_rh: '',
      nom_complet: '',
      periode: 'Novembre 2026',
      quantite: '',
      prix_unitaire: '',
      montant_total: '',
      montant_verse: '',
      reste_a_payer: '',
      mode_reglement: 'Virement bancaire',
      statut: 'Payé',
      observations: '',
    });
    expect(valeursParDefaut(module('module1'))).toMatchObject({
      matricule_rh: '',
      departement: 'Direction Générale',
      date_naissance: '',
      date_embauche: '28/11/2026',
      statut: 'Actif',
    });
    expect(valeursParDefaut(module('module2')).numero_contrat).toBe(`CON-2026-${ms}`);
    expect(valeursParDefaut(module('module3')).reference_conge).toBe(`CON-2026-${ms}`);
    expect(valeursParDefaut(module('module5'))).toMatchObject({
      reference_suivi: `EVA-2026-${ms}`,
      date_suivi: '28/11/2026',
      date_prochaine: '',
    });
    expect(valeursParDefaut(module('module2'))).toMatchObject({
      date_debut: '28/11/2026',
      date_fin: '',
    });
    expect(valeursParDefaut(module('module3'))).toMatchObject({
      date_debut: '28/11/2026',
      date_retour: '',
    });
  });
});

describe('champs calculés', () => {
  it.each([
    ['module1', { montant_attendu: 100000, montant_verse: 150000 }, { reste_a_payer: 0 }],
    ['module1', { montant_attendu: 420000, montant_verse: '' }, { reste_a_payer: 420000 }],
    ['module2', { montant_attendu: 'abc', montant_verse: 5 }, { reste_a_payer: 0 }],
    ['module3', { quantite: 2.5, prix_unitaire: 1000 }, { montant_total: 2500 }],
    ['module3', { quantite: -2, prix_unitaire: 1000 }, { montant_total: 0 }],
    [
      'module4',
      { quantite: '', prix_unitaire: 300000, montant_verse: 5 },
      { montant_total: 0, reste_a_payer: 0 },
    ],
    [
      'module4',
      { quantite: 2, prix_unitaire: 100000, montant_verse: 50000, montant_total: 1 },
      { montant_total: 200000, reste_a_payer: 150000 },
    ],
    [
      'module4',
      { quantite: 1, prix_unitaire: 10.25, montant_verse: 0 },
      { montant_total: 10.25, reste_a_payer: 10.25 },
    ],
  ])('%s %j', (id, valeurs, attendus) => {
    const resultat = calculerChamps(module(id), valeurs);
    expect(resultat).toEqual({ ...valeurs, ...attendus });
  });

  it('laisse module5 sans champ calculé', () => {
    const valeurs = { note_eval: 12 };
    expect(calculerChamps(module('module5'), valeurs)).toEqual(valeurs);
  });
});

describe('chiffres clés', () => {
  it('exclut les fiches « Annulée » des sommes mais pas du total', () => {
    const fiches = [
      { statut: 'Actif', montant_verse: 1000, reste_a_payer: 5 },
      { statut: 'Annulée', montant_verse: 7000, reste_a_payer: 70 },
      { statut: 'Sorti', montant_verse: '', reste_a_payer: undefined },
      { statut: 'actif', montant_verse: 10 },
    ];
    expect(evaluerIndicateurs(module('module1'), fiches)).toEqual([
      { libelle: 'Total des avances', estMontant: true, valeur: 1010 },
      { libelle: 'Total des soldes nets', estMontant: true, valeur: 5 },
      { libelle: 'Salariés (Actif)', estMontant: false, valeur: 1 },
      { libelle: 'Total salariés', estMontant: false, valeur: 4 },
    ]);
  });

  it('lit les libellés exacts des chiffres clés', () => {
    expect(catalogueModules.map((m) => m.indicateurs.map((i) => i.libelle))).toEqual([
      ['Total des avances', 'Total des soldes nets', 'Salariés (Actif)', 'Total salariés'],
      [
        'Total des retenues fixes',
        'Total des bases nettes',
        'Contrats (En vigueur)',
        'Total contrats',
      ],
      ['Total impact paie', 'Congés (Approuvé)', 'Total congés'],
      ['Total à verser', 'Total reste à payer', 'Paie (Payé)', 'Total paie'],
      ['Total budget formation', 'Suivi RH (Validé)', 'Total suivi RH'],
    ]);
  });
});
