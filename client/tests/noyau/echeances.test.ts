import { describe, expect, it } from 'vitest';
import { calculerEcheances, nombreEcheances } from '../../src/noyau/echeances';
import type { Fiche } from '../../src/noyau/fiche';
import { joursAvantEcheance } from '../../src/noyau/joursAvantEcheance';

// Mercredi 14 janvier 2026 : semaine du lundi 12 au dimanche 18, mois passé décembre 2025.
const AUJOURD_HUI = new Date(2026, 0, 14, 9, 30);

let numero = 0;
function fiche(valeurs: Record<string, unknown>, estFormation = false): Fiche {
  numero += 1;
  return {
    id: `fiche-${numero}`,
    op_uuid: `op-${numero}`,
    version_enregistrement: 1,
    cree_le: '2026-01-01T00:00:00.000Z',
    modifie_le: '2026-01-01T00:00:00.000Z',
    est_formation: estFormation,
    ...valeurs,
  };
}

const contrat = (valeurs: Record<string, unknown>, estFormation = false) => ({
  table: 'contrats_avenants',
  fiche: fiche(
    {
      numero_contrat: 'CTR-1',
      date_debut: '01/01/2020',
      date_fin: '',
      periode_essai: 0,
      statut: 'En vigueur',
      ...valeurs,
    },
    estFormation,
  ),
});
const conge = (valeurs: Record<string, unknown>) => ({
  table: 'conges_absences',
  fiche: fiche({
    date_debut: '01/03/2026',
    date_retour: '01/04/2026',
    statut: 'Approuvé',
    ...valeurs,
  }),
});
const bulletin = (valeurs: Record<string, unknown>) => ({
  table: 'paie_salaires',
  fiche: fiche({ numero_bulletin: 'PAI-1', statut: 'Validé', ...valeurs }),
});

/** Genres où la fiche, seule dans sa table, est signalée. */
function genresDe({ table, fiche: f }: { table: string; fiche: Fiche }, jours = 30): string[] {
  return calculerEcheances({ [table]: [f] }, AUJOURD_HUI, jours)
    .filter((g) => g.elements.some((e) => e.fiche === f))
    .map((g) => g.id);
}

describe('calculerEcheances', () => {
  it.each([
    [
      'contrat finissant le jour même',
      contrat({ date_fin: '14/01/2026' }),
      30,
      ['contrats-fin-proche'],
    ],
    [
      'contrat finissant à J+30 (réglage 30)',
      contrat({ date_fin: '13/02/2026' }),
      30,
      ['contrats-fin-proche'],
    ],
    ['contrat finissant à J+31 (réglage 30)', contrat({ date_fin: '14/02/2026' }), 30, []],
    [
      'contrat finissant à J+31 (réglage 60)',
      contrat({ date_fin: '14/02/2026' }),
      60,
      ['contrats-fin-proche'],
    ],
    [
      'contrat finissant à J+15 (réglage 15)',
      contrat({ date_fin: '29/01/2026' }),
      15,
      ['contrats-fin-proche'],
    ],
    ['contrat finissant à J+16 (réglage 15)', contrat({ date_fin: '30/01/2026' }), 15, []],
    [
      'contrat échu hier, encore en vigueur',
      contrat({ date_fin: '13/01/2026' }),
      30,
      ['contrats-echus'],
    ],
    [
      'contrat échu, « À renouveler »',
      contrat({ date_fin: '01/06/2025', statut: 'À renouveler' }),
      30,
      ['contrats-echus'],
    ],
    ['contrat échu mais résilié', contrat({ date_fin: '13/01/2026', statut: 'Résilié' }), 30, []],
    [
      'contrat résilié finissant demain',
      contrat({ date_fin: '15/01/2026', statut: 'Résilié' }),
      30,
      [],
    ],
    ['contrat sans terme (CDI)', contrat({ date_fin: '' }), 30, []],
    ['date de fin impossible', contrat({ date_fin: '31/02/2026' }), 30, ['date-illisible']],
    ['date de fin au format ISO', contrat({ date_fin: '2026-01-20' }), 30, ['date-illisible']],
    ['contrat d’entraînement finissant demain', contrat({ date_fin: '15/01/2026' }, true), 30, []],
    [
      'essai finissant à J+7',
      contrat({ date_debut: '01/01/2026', periode_essai: 20 }),
      30,
      ['essais-fin-proche'],
    ],
    [
      'essai finissant à J+15',
      contrat({ date_debut: '01/01/2026', periode_essai: 28 }),
      30,
      ['essais-fin-proche'],
    ],
    ['essai finissant à J+16', contrat({ date_debut: '01/01/2026', periode_essai: 29 }), 30, []],
    ['essai déjà fini hier', contrat({ date_debut: '01/01/2026', periode_essai: 12 }), 30, []],
    ['sans essai', contrat({ date_debut: '10/01/2026', periode_essai: 0 }), 30, []],
    [
      'durée d’essai illisible',
      contrat({ date_debut: '10/01/2026', periode_essai: 'un mois' }),
      30,
      ['date-illisible'],
    ],
    [
      'date de début vide (obligatoire)',
      contrat({ date_debut: '', periode_essai: 30 }),
      30,
      ['date-illisible'],
    ],
    [
      'retour approuvé le lundi de la semaine',
      conge({ date_retour: '12/01/2026' }),
      30,
      ['retours-conge'],
    ],
    [
      'retour approuvé le dimanche de la semaine',
      conge({ date_retour: '18/01/2026' }),
      30,
      ['retours-conge'],
    ],
    ['retour le lundi suivant', conge({ date_retour: '19/01/2026' }), 30, []],
    ['retour le dimanche précédent', conge({ date_retour: '11/01/2026' }), 30, []],
    [
      'retour cette semaine, congé refusé',
      conge({ date_retour: '15/01/2026', statut: 'Refusé' }),
      30,
      [],
    ],
    [
      'congé en attente commencé ce jour',
      conge({ date_debut: '14/01/2026', statut: 'En attente' }),
      30,
      ['conges-non-approuves'],
    ],
    [
      'congé en attente commençant demain',
      conge({ date_debut: '15/01/2026', statut: 'En attente' }),
      30,
      [],
    ],
    ['congé approuvé déjà commencé', conge({ date_debut: '10/01/2026' }), 30, []],
    ['date de reprise illisible', conge({ date_retour: '32/01/2026' }), 30, ['date-illisible']],
    [
      'bulletin validé du 1er du mois passé',
      bulletin({ date_paie: '01/12/2025' }),
      30,
      ['bulletins-impayes'],
    ],
    [
      'bulletin en attente du dernier jour du mois passé',
      bulletin({ date_paie: '31/12/2025', statut: 'En attente' }),
      30,
      ['bulletins-impayes'],
    ],
    [
      'bulletin à acompte versé du mois passé',
      bulletin({ date_paie: '15/12/2025', statut: 'Acompte versé' }),
      30,
      ['bulletins-impayes'],
    ],
    ['bulletin payé du mois passé', bulletin({ date_paie: '15/12/2025', statut: 'Payé' }), 30, []],
    ['bulletin impayé d’il y a deux mois', bulletin({ date_paie: '30/11/2025' }), 30, []],
    ['bulletin impayé du mois en cours', bulletin({ date_paie: '01/01/2026' }), 30, []],
    ['bulletin sans date de paie', bulletin({ date_paie: '' }), 30, ['date-illisible']],
    [
      'bulletin payé à date illisible',
      bulletin({ date_paie: '15-12-2025', statut: 'Payé' }),
      30,
      [],
    ],
    [
      'fiche de suivi RH (formation) à échéance demain',
      {
        table: 'evaluations_discipline',
        fiche: fiche({
          date_suivi: '15/01/2026',
          date_prochaine: '15/01/2026',
          statut: 'Planifié',
        }),
      },
      30,
      [],
    ],
  ])('%s', (_cas, donnee, jours, attendus) => {
    expect(genresDe(donnee, jours)).toEqual(attendus);
  });

  it('range les genres dans l’ordre du catalogue, le plus proche d’abord, les dates illisibles à part et une fois', () => {
    const loin = contrat({ date_fin: '10/02/2026' }).fiche;
    const proche = contrat({ date_fin: '16/01/2026' }).fiche;
    const illisible = contrat({
      date_fin: '99/99/2026',
      date_debut: 'hier',
      periode_essai: 30,
    }).fiche;
    const impaye = bulletin({ date_paie: '20/12/2025' }).fiche;
    const groupes = calculerEcheances(
      { paie_salaires: [impaye], contrats_avenants: [loin, illisible, proche] },
      AUJOURD_HUI,
      30,
    );
    expect(
      groupes.map((g) => [g.id, g.elements.map((e) => `${e.fiche.id} ${e.libelleDate} ${e.date}`)]),
    ).toEqual([
      [
        'contrats-fin-proche',
        [`${proche.id} Fin du contrat 16/01/2026`, `${loin.id} Fin du contrat 10/02/2026`],
      ],
      ['bulletins-impayes', [`${impaye.id} Date de paie 20/12/2025`]],
      ['date-illisible', [`${illisible.id} Date échéance 99/99/2026`]],
    ]);
    expect(nombreEcheances(groupes)).toBe(4);
  });
});

describe('joursAvantEcheance', () => {
  it.each([
    [15, 15],
    [60, 60],
    [45, 30],
    ['60', 30],
    [undefined, 30],
  ])('%j donne %i jours', (stockee, attendu) => {
    expect(joursAvantEcheance(stockee)).toBe(attendu);
  });
});
