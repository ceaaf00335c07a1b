import { describe, expect, it } from 'vitest';
import {
  filtrerFiches,
  listeAffichee,
  TOUS,
  type CriteresListe,
} from '../../src/espace/listeAffichee';
import { corrigerTri, trierFiches } from '../../src/espace/triFiches';
import { noterProvenance, provenanceDe } from '../../src/donnees/provenanceListes';
import type { Fiche } from '../../src/noyau/fiche';
import { moduleParId } from './fichesDeTest';

const module4 = moduleParId('module4');
const NOMS = ['Aline Ngoma', 'Éric Itoua', 'marc Okemba', 'Zoé Bâ', 'Yves Ngoma'];

// Peu de dates et de noms distincts : beaucoup d'égalités, que l'ordre reçu départage.
const bulletin = (i: number, valeurs: Record<string, unknown> = {}): Fiche => ({
  id: `b${i}`,
  numero_bulletin: `PAI-${i}`,
  date_paie: `${String(1 + (i % 4)).padStart(2, '0')}/0${1 + (i % 3)}/2027`,
  nom_complet: NOMS[i % NOMS.length],
  montant_total: (i * 7919) % 5 === 0 ? '' : ((i * 7919) % 9) * 1000,
  statut: i % 2 ? 'Payé' : 'Validé',
  op_uuid: `op${i}`,
  version_enregistrement: 1,
  cree_le: '2027-01-01T00:00:00.000Z',
  est_formation: false,
  modifie_le: `2027-01-01T00:00:${String(60 - i).padStart(2, '0')}.000Z`,
  ...valeurs,
});

// Ordre reçu de la source : la plus récemment modifiée d'abord, comme après une écriture.
const ancienne: readonly Fiche[] = Array.from({ length: 40 }, (_, i) => bulletin(i));
const sans = (ids: string[]) => ancienne.filter((f) => !ids.includes(f.id));

// Ce que la source note d'une liste corrigée : fiches retirées (anciennes versions) et rangées.
const provenance = (nouvelle: readonly Fiche[]) => ({
  retirees: ancienne.filter((f) => !nouvelle.includes(f)),
  ajoutees: nouvelle.filter((f) => !ancienne.includes(f)),
});

const changements: [string, readonly Fiche[]][] = [
  [
    'création',
    [bulletin(99, { date_paie: '02/02/2027', nom_complet: 'Aline Ngoma' }), ...ancienne],
  ],
  [
    'modification qui change l’ordre',
    [
      bulletin(7, { date_paie: '28/12/2027', nom_complet: 'Albert', montant_total: 1 }),
      ...sans(['b7']),
    ],
  ],
  ['suppression', sans(['b0', 'b13', 'b39'])],
  [
    'création, modification et suppression ensemble',
    [
      bulletin(98),
      bulletin(3, { date_paie: '01/01/2026', statut: 'Validé' }),
      ...sans(['b3', 'b21']),
    ],
  ],
];

const vues: Partial<CriteresListe>[] = [
  { triColonne: 'date_paie', triSens: 'desc' },
  { triColonne: 'nom_complet', triSens: 'asc' },
  { triColonne: 'montant_total', triSens: 'desc' },
  { triColonne: '', triSens: 'asc' },
  { triColonne: 'date_paie', triSens: 'asc', recherche: 'ngoma' },
  { triColonne: 'nom_complet', triSens: 'desc', recherche: 'ngo', filtreStatut: 'Payé' },
];

describe('liste triée corrigée en place après une écriture', () => {
  const cas = changements.flatMap(([nom, nouvelle]) =>
    vues.map((vue) => [`${nom}, ${JSON.stringify(vue)}`, nouvelle, vue] as const),
  );

  it.each(cas)('%s : comme un tri complet', (_nom, nouvelle, vue) => {
    const criteres: CriteresListe = {
      recherche: '',
      filtreStatut: TOUS,
      triColonne: '',
      triSens: 'asc',
      ...vue,
    };
    const { triColonne, triSens } = criteres;
    const complet = trierFiches(module4, nouvelle, triColonne, triSens);
    const corrige = corrigerTri(
      module4,
      trierFiches(module4, ancienne, triColonne, triSens),
      provenance(nouvelle),
      nouvelle,
      triColonne,
      triSens,
    );
    expect(corrige?.map((f) => f.id)).toEqual(complet.map((f) => f.id));

    // La liste affichée passe par cette correction : même résultat qu'un calcul à neuf.
    noterProvenance(nouvelle, { precedente: ancienne, ...provenance(nouvelle) });
    listeAffichee(module4, ancienne, criteres);
    const affichee = listeAffichee(module4, nouvelle, criteres);
    const attendue = filtrerFiches(module4, complet, criteres.recherche, criteres.filtreStatut);
    expect(affichee.map((f) => f.id)).toEqual(attendue.map((f) => f.id));
  });
});

it('une liste corrigée ne retient que celle d’où elle vient, pas toutes les précédentes', () => {
  const [premiere, deuxieme, troisieme] = [[bulletin(1)], [bulletin(2)], [bulletin(3)]];
  noterProvenance(deuxieme, { precedente: premiere, retirees: premiere, ajoutees: deuxieme });
  noterProvenance(troisieme, { precedente: deuxieme, retirees: deuxieme, ajoutees: troisieme });
  expect(provenanceDe(troisieme)?.precedente).toBe(deuxieme);
  expect(provenanceDe(deuxieme)).toBeUndefined();
});

describe('recherche prolongée lettre à lettre', () => {
  it('chaque requête donne ce que donnerait une recherche à neuf', () => {
    const criteres = (recherche: string): CriteresListe => ({
      recherche,
      filtreStatut: TOUS,
      triColonne: 'date_paie',
      triSens: 'desc',
    });
    const triee = trierFiches(module4, ancienne, 'date_paie', 'desc');
    for (const recherche of ['n', 'ng', 'ngoma', 'ng', 'e', 'er', 'éri', 'eric itoua', '']) {
      const attendue = filtrerFiches(module4, triee, recherche, TOUS).map((f) => f.id);
      expect(listeAffichee(module4, ancienne, criteres(recherche)).map((f) => f.id)).toEqual(
        attendue,
      );
    }
  });
});
