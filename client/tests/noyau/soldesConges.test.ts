import { describe, expect, it } from 'vitest';
import { definitionSoldesConges, lignesSoldesConges } from '../../src/documents/listeSoldesConges';
import { texteCsv } from '../../src/documents/exportCsv';
import type { Fiche } from '../../src/noyau/fiche';
import { module1 } from '../../src/noyau/modules/module1';
import { module3 } from '../../src/noyau/modules/module3';
import {
  calculerSoldesConges,
  moisTravailles,
  soldeApresDemande,
  tauxConges,
} from '../../src/noyau/soldesConges';

const REFERENCE = '14/12/2026';

let suivant = 0;
const fiche = (valeurs: Record<string, unknown>): Fiche => ({
  id: `f-${++suivant}`,
  op_uuid: `op-${suivant}`,
  version_enregistrement: 1,
  cree_le: '2026-01-01T00:00:00.000Z',
  modifie_le: '2026-01-01T00:00:00.000Z',
  est_formation: false,
  ...valeurs,
});

const salarie = (matricule: string, embauche: unknown) =>
  fiche({ matricule_rh: matricule, nom_complet: `Salarié ${matricule}`, date_embauche: embauche });

const conge = (
  matricule: string,
  quantite: unknown,
  statut = 'Approuvé',
  type = 'Congé annuel payé',
  debut = '01/06/2026',
  retour = '15/06/2026',
) =>
  fiche({
    matricule_rh: matricule,
    type_absence: type,
    statut,
    quantite,
    date_debut: debut,
    date_retour: retour,
  });

const tables = (salaries: Fiche[], conges: Fiche[]) => ({
  dossiers_salaries: salaries,
  conges_absences: conges,
});

describe('moisTravailles', () => {
  it.each([
    ['15/01/2026', '14/12/2026', 10],
    ['15/01/2026', '15/12/2026', 11],
    ['01/12/2026', '14/12/2026', 0],
    ['31/01/2026', '28/02/2026', 1],
    ['31/01/2026', '27/02/2026', 0],
    ['20/12/2026', '14/12/2026', 0],
    ['02/03/2023', '14/12/2026', 45],
    ['31/02/2026', '14/12/2026', null],
    ['2026-01-15', '14/12/2026', null],
    ['', '14/12/2026', null],
    [42, '14/12/2026', null],
  ])('embauche %s, au %s : %s mois', (embauche, reference, attendu) => {
    expect(moisTravailles(embauche, reference)).toBe(attendu);
  });
});

describe('calculerSoldesConges', () => {
  it.each([
    {
      cas: 'embauche en milieu de mois : le mois commencé ne compte pas',
      embauche: '15/01/2026',
      conges: [],
      attendu: { acquis: 20, pris: 0, solde: 20 },
    },
    {
      cas: 'congé à cheval sur deux mois : ses jours comptent en entier',
      embauche: '01/01/2026',
      conges: [conge('M-1', 12, 'Approuvé', 'Congé annuel payé', '24/07/2026', '10/08/2026')],
      attendu: { acquis: 22, pris: 12, solde: 10 },
    },
    {
      cas: 'congés refusés et en attente : rien de pris',
      embauche: '01/01/2026',
      conges: [conge('M-1', 5, 'Refusé'), conge('M-1', 7, 'En attente')],
      attendu: { acquis: 22, pris: 0, solde: 22 },
    },
    {
      cas: 'congé clôturé : pris ; maladie et permission : pas des congés',
      embauche: '01/01/2026',
      conges: [
        conge('M-1', 4, 'Clôturé'),
        conge('M-1', 3, 'Approuvé', 'Maladie justifiée'),
        conge('M-1', 2, 'Approuvé', 'Permission familiale'),
      ],
      attendu: { acquis: 22, pris: 4, solde: 18 },
    },
    {
      cas: 'matricule saisi en minuscules avec espaces : même salarié',
      embauche: '01/01/2026',
      conges: [conge('  m-1 ', 30)],
      attendu: { acquis: 22, pris: 30, solde: -8 },
    },
    {
      cas: 'jours illisibles : ne comptent pas ; congé d’un autre salarié : ignoré',
      embauche: '01/01/2026',
      conges: [conge('M-1', 'beaucoup'), conge('M-2', 9)],
      attendu: { acquis: 22, pris: 0, solde: 22 },
    },
    {
      cas: 'congé accordé aux dates illisibles : ses jours restent pris',
      embauche: '01/01/2026',
      conges: [conge('M-1', 5, 'Approuvé', 'Congé annuel payé', '32/01/2026', 'bientôt')],
      attendu: { acquis: 22, pris: 5, solde: 17 },
    },
    {
      cas: 'date d’embauche illisible : ni acquis ni solde inventés',
      embauche: '31/02/2026',
      conges: [conge('M-1', 6)],
      attendu: { acquis: null, pris: 6, solde: null },
    },
  ])('$cas', ({ embauche, conges, attendu }) => {
    const [solde] = calculerSoldesConges(tables([salarie('M-1', embauche)], conges), 2, REFERENCE);
    expect({ acquis: solde.acquis, pris: solde.pris, solde: solde.solde }).toEqual(attendu);
  });

  it('applique le taux réglé, et le défaut 2,0 quand le réglage est illisible', () => {
    const t = tables([salarie('M-1', '01/01/2026')], []);
    expect(calculerSoldesConges(t, 2.5, REFERENCE)[0].acquis).toBe(27.5);
    expect(tauxConges(undefined)).toBe(2);
    expect(tauxConges(-1)).toBe(2);
    expect(tauxConges('3')).toBe(2);
    expect(tauxConges(1.75)).toBe(1.75);
  });

  it('garde chaque salarié, même sans congé ni date lisible, dans l’ordre de sa table', () => {
    const liste = [salarie('A', '01/01/2026'), salarie('B', 'hier'), salarie('C', '01/12/2026')];
    const soldes = calculerSoldesConges(tables(liste, [conge('C', 3)]), 2, REFERENCE);
    expect(soldes.map((s) => [s.salarie.matricule_rh, s.solde])).toEqual([
      ['A', 22],
      ['B', null],
      ['C', -3],
    ]);
  });
});

describe('soldeApresDemande', () => {
  const base = tables([salarie('M-1', '01/01/2026')], []);
  const demande = (valeurs: Record<string, unknown>) => ({
    matricule_rh: 'M-1',
    type_absence: 'Congé annuel payé',
    statut: 'En attente',
    quantite: 25,
    ...valeurs,
  });

  it.each([
    { cas: 'demande en attente au-delà du solde', valeurs: {}, apres: -3 },
    { cas: 'demande approuvée au-delà du solde', valeurs: { statut: 'Approuvé' }, apres: -3 },
    { cas: 'demande dans le solde', valeurs: { quantite: 10 }, apres: 12 },
    { cas: 'demande refusée : rien à craindre', valeurs: { statut: 'Refusé' }, apres: null },
    {
      cas: 'maladie : hors solde',
      valeurs: { type_absence: 'Maladie justifiée' },
      apres: null,
    },
    { cas: 'matricule inconnu', valeurs: { matricule_rh: 'X-9' }, apres: null },
  ])('$cas', ({ valeurs, apres }) => {
    const r = soldeApresDemande(base, module3, demande(valeurs), null, 2, REFERENCE);
    expect(r?.apres ?? null).toBe(apres);
  });

  it('ne compte qu’une fois la fiche modifiée, avec ses valeurs saisies', () => {
    const existante = conge('M-1', 20);
    const t = tables(base.dossiers_salaries, [existante]);
    const r = soldeApresDemande(t, module3, demande({ quantite: 21 }), existante.id, 2, REFERENCE);
    expect(r?.apres).toBe(1);
  });

  it('ne s’applique pas à un module sans jours pris', () => {
    expect(soldeApresDemande(base, module1, demande({}), null, 2, REFERENCE)).toBeNull();
  });
});

describe('état « Soldes de congés »', () => {
  it('dit le taux dans l’en-tête et « date illisible » au lieu d’un chiffre', () => {
    const liste = [salarie('A', '01/01/2026'), salarie('B', 'hier')];
    const soldes = calculerSoldesConges(tables(liste, [conge('A', 2.5)]), 2, REFERENCE);
    const csv = texteCsv(definitionSoldesConges(module1, 2), lignesSoldesConges(module1, soldes));
    expect(csv.slice(1).split('\r\n')).toEqual([
      'Matricule RH;Salarié;Date embauche;Acquis (2,0 j/mois);Pris;Solde (jours)',
      'A;Salarié A;01/01/2026;22;2,5;19,5',
      'B;Salarié B;hier;date illisible;0;date illisible',
    ]);
  });
});
