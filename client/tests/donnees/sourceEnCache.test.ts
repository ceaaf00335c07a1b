import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { retenirPremieres } from '../../src/donnees/premieresRetenues';
import { sourceEnCache } from '../../src/donnees/sourceEnCache';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import { importerPaquetSync } from '../../src/synchronisation/paquetSync';
import { PartageWifi, type HoteWifi } from '../../src/partage/partageWifi';
import { stockageMemoire } from '../acces/stockageMemoire';
import { baseVierge } from '../noyau/baseDeTest';

const PAIE = 'paie_salaires';
const CONGES = 'conges_absences';
const reel = { identifiant: 'awa', formation: false };
const entrainement = { identifiant: 'awa', formation: true };

let enMemoire: SourceDonnees;
beforeEach(async () => {
  await baseVierge();
  enMemoire = sourceEnCache(sourceLocale());
});
afterEach(() => {
  vi.unstubAllGlobals();
});

/** Ce que montre la mémoire égale ce que tient la base, lue sans elle. */
async function verifierEgalAlaBase(): Promise<void> {
  const base = sourceLocale();
  expect(await enMemoire.lireToutesLesTables()).toEqual(await base.lireToutesLesTables());
  expect(await enMemoire.compterFiches()).toEqual(await base.compterFiches());
  for (const { table } of catalogueModules) {
    for (const formation of [false, true]) {
      const attendues = await base.lireFiches(table, formation);
      expect(await enMemoire.lireFiches(table, formation)).toEqual(attendues);
      expect(await enMemoire.lirePremieresFiches(table, formation, 2)).toEqual(
        attendues.slice(0, 2),
      );
    }
  }
}

/** Hôte du partage réduit à un tirage scripté : le serveur se dit démarré. */
function hoteTirant(mutations: unknown[]): HoteWifi {
  return {
    present: () => true,
    async appeler(nom) {
      if (nom === 'demarrer_serveur_wifi') return JSON.stringify({ actif: true, sessions: [] });
      if (nom === 'tirer_mutations_wifi') return JSON.stringify({ mutations: mutations.splice(0) });
      return '{}';
    },
  };
}

/** Chaque lecture des tables lit aussitôt mais ne rend son résultat qu'une fois libérée. */
function lecturesRetenues(source: SourceDonnees) {
  const portes: (() => void)[] = [];
  const retenue = new Proxy(source, {
    get(cible, nom) {
      const valeur = Reflect.get(cible, nom) as unknown;
      if (nom !== 'lireToutesLesTables')
        return typeof valeur === 'function' ? (valeur as () => unknown).bind(cible) : valeur;
      return async () => {
        const porte = new Promise<void>((ouvrir) => portes.push(ouvrir));
        const lues = await cible.lireToutesLesTables();
        await porte;
        return lues;
      };
    },
  });
  // La lecture complète part après celle des premières fiches : on attend qu'elle soit lancée.
  const liberer = async (rang: number) => {
    await vi.waitFor(() => expect(portes[rang]).toBeDefined());
    portes[rang]();
  };
  return { source: retenue, liberer };
}

const bulletin = (id: string, valeurs: Record<string, unknown> = {}) => ({
  id,
  numero_bulletin: `BP-${id}`,
  montant_total: 100,
  ...valeurs,
});

describe('tables gardées en mémoire', () => {
  it('reste égale à la base quand toutes les écritures se mêlent aux lectures', async () => {
    // Écritures lancées pendant la première lecture des tables, avant qu'elle n'aboutisse.
    const lecture = enMemoire.lireFiches(PAIE, false);
    const [b1] = await Promise.all([
      enMemoire.enregistrerFiche(PAIE, bulletin('b1'), reel),
      enMemoire.enregistrerFiche(PAIE, bulletin('b2'), reel),
      enMemoire.enregistrerFiche(PAIE, bulletin('essai'), entrainement),
      lecture,
    ]);
    await verifierEgalAlaBase();

    const comptage = enMemoire.compterFiches();
    await enMemoire.enregistrerFiche(PAIE, { id: b1.fiche!.id, montant_total: 250 }, reel);
    await enMemoire.supprimerFiches(PAIE, ['b2', 'absente'], reel);
    expect((await comptage).module4).toBeGreaterThanOrEqual(1);
    await verifierEgalAlaBase();

    const pendantExemples = enMemoire.lireFiches(CONGES, false);
    await enMemoire.chargerExemples('awa');
    await pendantExemples;
    await enMemoire.enregistrerFiche(CONGES, { id: 'ex-module3-1', motif: 'Modifié' }, reel);
    await verifierEgalAlaBase();
    const pendantEffacement = enMemoire.lireToutesLesTables();
    await enMemoire.effacerExemples('awa');
    await pendantEffacement;
    await verifierEgalAlaBase();

    // Modifications tirées du serveur du réseau local : une création, une suppression.
    const partage = new PartageWifi(
      enMemoire,
      hoteTirant([
        { type: 'upsert', table: CONGES, record: { id: 'g1', op_uuid: 'op-g1', motif: 'Maladie' } },
        { type: 'upsert', table: PAIE, record: bulletin('b3', { op_uuid: 'op-b3' }) },
        { type: 'delete', table: PAIE, id: 'b1', utilisateur: 'bruno' },
      ]),
      600_000,
    );
    await partage.basculer('proprio');
    const pendantTirage = enMemoire.lirePremieresFiches(PAIE, false, 5);
    await partage.cycleTirage();
    partage.arreterMinuterie();
    await pendantTirage;
    await verifierEgalAlaBase();

    // Paquet de synchronisation : un ajout, un remplacement plus récent et une suppression.
    const [b3] = await enMemoire.lireFiches(PAIE, false);
    const paquet = {
      tables: {
        [PAIE]: [
          {
            ...b3,
            op_uuid: 'op-b3-distant',
            montant_total: 900,
            version_enregistrement: b3.version_enregistrement + 1,
          },
          {
            ...bulletin('b4'),
            op_uuid: 'op-b4',
            version_enregistrement: 1,
            cree_le: '2026-01-01T00:00:00.000Z',
            modifie_le: '2026-01-01T00:00:00.000Z',
            est_formation: false,
          },
        ],
      },
      tombstones: [
        {
          table: CONGES,
          id: 'g1',
          deleted_at: new Date(Date.now() + 60_000).toISOString(),
          deleted_by: 'bruno',
        },
      ],
    };
    const resultat = await importerPaquetSync(enMemoire, JSON.stringify(paquet), 'awa');
    expect(resultat.message).toContain('1 ajouté(s), 1 mis à jour, 1 supprimé(s)');
    await verifierEgalAlaBase();

    // Restauration : la table de paie remplacée, les autres laissées telles quelles.
    const pendantRestauration = enMemoire.lireFiches(PAIE, true);
    await enMemoire.restaurerSauvegarde({ [PAIE]: [{ ...b3, id: 'restauree' }] }, 'awa');
    await pendantRestauration;
    await verifierEgalAlaBase();
    expect((await enMemoire.lireFiches(PAIE, false)).map((f) => f.id)).toEqual(['restauree']);
  });

  it('rejoue sur une lecture retenue les écritures validées pendant qu’elle était en route', async () => {
    const { source, liberer } = lecturesRetenues(sourceLocale());
    enMemoire = sourceEnCache(source);
    await sourceLocale().enregistrerFiche(PAIE, bulletin('avant'), reel);
    const comptage = enMemoire.compterFiches();
    await enMemoire.enregistrerFiche(CONGES, { id: 'g1', motif: 'Maladie' }, reel);
    await enMemoire.enregistrerFiche(CONGES, { id: 'g2', motif: 'Congé' }, reel);
    await enMemoire.supprimerFiches(CONGES, ['g2'], reel);
    await enMemoire.ecrireFusion(CONGES, [], () => ({
      fiches: [],
      idsRetires: ['g1'],
      resultat: undefined,
    }));
    await enMemoire.restaurerSauvegarde({ [PAIE]: [bulletin('apres')] }, 'awa');
    await liberer(0);
    expect(await comptage).toMatchObject({ module3: 0, module4: 1 });
    await verifierEgalAlaBase();
  });

  it('rend le début de chaque table lu avant la lecture complète, sans attendre celle-ci', async () => {
    const base = sourceLocale();
    for (const id of ['b1', 'b2', 'b3']) await base.enregistrerFiche(PAIE, bulletin(id), reel);
    await base.enregistrerFiche(PAIE, bulletin('essai'), entrainement);
    let premieresDemandees = 0;
    const { source, liberer } = lecturesRetenues(
      new Proxy(base, {
        get(cible, nom) {
          if (nom === 'lirePremieresFiches') premieresDemandees++;
          const valeur = Reflect.get(cible, nom) as unknown;
          return typeof valeur === 'function' ? (valeur as () => unknown).bind(cible) : valeur;
        },
      }),
    );
    enMemoire = sourceEnCache(source);
    const comptage = enMemoire.compterFiches();
    // Lecture complète retenue : le début vient de la lecture d'avance, sans autre requête.
    const attendues = await base.lireFiches(PAIE, false);
    expect(await enMemoire.lirePremieresFiches(PAIE, false, 2)).toEqual(attendues.slice(0, 2));
    const demandeesAvant = premieresDemandees;
    expect(await enMemoire.lirePremieresFiches(PAIE, false, 3)).toEqual(attendues);
    expect(premieresDemandees).toBe(demandeesAvant);

    // Une écriture pendant la lecture rend ce début caduc : la base est relue.
    await enMemoire.enregistrerFiche(PAIE, bulletin('b4'), reel);
    expect((await enMemoire.lirePremieresFiches(PAIE, false, 1)).map((f) => f.id)).toEqual(['b4']);
    expect(premieresDemandees).toBe(demandeesAvant + 1);

    await liberer(0);
    await comptage;
    await verifierEgalAlaBase();
  });

  it('lit d’avance les premières lignes retenues, relues après une écriture pendant la lecture', async () => {
    vi.stubGlobal('window', { localStorage: stockageMemoire() });
    const base = sourceLocale();
    for (const id of ['b1', 'b2', 'b3']) await base.enregistrerFiche(PAIE, bulletin(id), reel);
    retenirPremieres(PAIE, false, ['b1', 'b3']);
    const { source, liberer } = lecturesRetenues(base);
    enMemoire = sourceEnCache(source);
    const comptage = enMemoire.compterFiches();
    const ids = async () => (await enMemoire.lirePremieresFiches(PAIE, false, 10)).map((f) => f.id);
    expect((await ids()).sort()).toEqual(['b1', 'b3']);

    await enMemoire.enregistrerFiche(PAIE, { id: 'b1', montant_total: 250 }, reel);
    const relues = await enMemoire.lirePremieresFiches(PAIE, false, 10);
    expect(relues.find((f) => f.id === 'b1')?.montant_total).toBe(250);

    await liberer(0);
    await comptage;
    await verifierEgalAlaBase();
  });

  it('écarte une lecture devenue ancienne quand les exemples font relire les tables', async () => {
    const { source, liberer } = lecturesRetenues(sourceLocale());
    enMemoire = sourceEnCache(source);
    const ancienne = enMemoire.lireFiches(PAIE, false);
    await enMemoire.chargerExemples('awa');
    // La relecture aboutit la première, l'ancienne lecture (sans exemples) ensuite.
    await liberer(1);
    expect((await enMemoire.lireFiches(PAIE, false)).map((f) => f.id)).toContain('ex-module4-1');
    await liberer(0);
    expect((await ancienne).map((f) => f.id)).toContain('ex-module4-1');
    await verifierEgalAlaBase();
  });

  it('rend des fiches et des listes figées : un écran ne peut pas fausser la mémoire', async () => {
    await enMemoire.enregistrerFiche(PAIE, bulletin('b1'), reel);
    const liste = await enMemoire.lireFiches(PAIE, false);
    expect(() => {
      liste[0].montant_total = 0;
    }).toThrow(TypeError);
    expect(() => liste.push(liste[0])).toThrow(TypeError);
    await verifierEgalAlaBase();
  });
});

describe('listes corrigées sur place', () => {
  it('après enregistrements, lot et suppression, chaque liste égale celle relue de la base', async () => {
    const lot = Array.from({ length: 20 }, (_, i) => ({ id: `b${i}`, numero_bulletin: `${i}` }));
    await enMemoire.enregistrerLot(PAIE, lot, reel);
    // Listes calculées une fois : ce qui suit les corrige au lieu de les recalculer.
    await verifierEgalAlaBase();
    await enMemoire.enregistrerFiche(PAIE, { id: 'b3', numero_bulletin: '3 bis' }, reel);
    await enMemoire.enregistrerFiche(PAIE, { id: 'b7' }, entrainement);
    await enMemoire.enregistrerLot(
      PAIE,
      [{ id: 'b5' }, { numero_bulletin: 'nouveau' }, { id: 'b5', numero_bulletin: '5 ter' }],
      reel,
    );
    await enMemoire.supprimerFiches(PAIE, ['b1', 'b8', 'absent'], reel);
    await verifierEgalAlaBase();
  });
});
