import { IDBFactory } from 'fake-indexeddb';
import { beforeEach, describe, expect, it } from 'vitest';
import {
  fermerBaseDeDonnees,
  INDEX_MODIFICATION,
  nomBaseDeDonnees,
  ouvrirBaseDeDonnees,
  schemaBase,
  VERSION_SCHEMA,
} from '../../src/noyau/baseDeDonnees';
import { tablesModules } from '../../src/noyau/catalogueModules';
import { lireFiches } from '../../src/noyau/fiches';
import { infosApplication } from '../../src/noyau/infosApplication';
import { ecrireJournal, empreinteSha256, HASH_ORIGINE, texteChaine } from '../../src/noyau/journal';
import { verifierJournal } from '../../src/noyau/verificationJournal';
import { lirePremieresFichesDuMode } from '../../src/noyau/premieresFiches';
import { baseVierge, dansStore } from './baseDeTest';

let base: IDBDatabase;
beforeEach(async () => {
  base = await baseVierge();
});

describe('schéma de la base', () => {
  it('nomme la base depuis l’identifiant de paquet, lettres et chiffres ASCII seulement', () => {
    expect(infosApplication.identifiantPaquet.endsWith('.rezurav_ed')).toBe(true);
    expect(nomBaseDeDonnees).toBe('tandik_cg_rodarev_rezurav_ed');
    expect(base.name).toBe(nomBaseDeDonnees);
    expect(base.version).toBe(VERSION_SCHEMA);
    expect(VERSION_SCHEMA).toBe(3);
  });

  it.each<[string, string, string[]]>([
    ['comptes', 'id', []],
    ['parametres', 'cle', []],
    ['journal', 'id', ['horodatage']],
    ['meta', 'cle', []],
    ['formation', 'id', []],
    ...tablesModules.map((table): [string, string, string[]] => [table, 'id', ['modifie_le']]),
  ])('store %s : clé %s et index attendus', (nom, cle, index) => {
    const transaction = base.transaction(nom, 'readonly');
    const store = transaction.objectStore(nom);
    expect(store.keyPath).toBe(cle);
    expect(store.autoIncrement).toBe(false);
    expect([...store.indexNames].sort()).toEqual([...index].sort());
    for (const nomIndex of index) expect(store.index(nomIndex).keyPath).toBe(nomIndex);
  });

  it('compte exactement dix stores', () => {
    expect(base.objectStoreNames.length).toBe(10);
  });
});

// Index des versions précédentes : champs système puis quatre premières colonnes de chaque
// table de modules ; la version 2 y ajoutait celui des modifications.
const PREMIERES_COLONNES: Record<string, string[]> = {
  dossiers_salaries: ['matricule_rh', 'nom_complet', 'poste', 'departement'],
  contrats_avenants: ['numero_contrat', 'matricule_rh', 'nom_complet', 'type_contrat'],
  conges_absences: ['reference_conge', 'matricule_rh', 'nom_complet', 'type_absence'],
  paie_salaires: ['numero_bulletin', 'date_paie', 'matricule_rh', 'nom_complet'],
  evaluations_discipline: ['reference_suivi', 'date_suivi', 'matricule_rh', 'nom_complet'],
};

function indexAnciens(store: string, version: number): string[] {
  const autres: Record<string, string[]> = {
    comptes: ['identifiant', 'role', 'actif'],
    journal: ['horodatage', 'action', 'cible'],
    formation: ['apprenant_id', 'module_id', 'etat'],
  };
  const colonnes = PREMIERES_COLONNES[store];
  if (!colonnes) return autres[store] ?? [];
  const systeme = ['cree_le', 'est_exemple', 'est_formation', ...colonnes];
  return version >= 2 ? [...systeme, INDEX_MODIFICATION] : systeme;
}

/** Base telle que la créait une version précédente du client, mêmes stores, autres index. */
function baseAncienne(fabrique: IDBFactory, version: number): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const demande = fabrique.open(nomBaseDeDonnees, version);
    demande.onupgradeneeded = () => {
      for (const store of schemaBase) {
        const magasin = demande.result.createObjectStore(store.nom, { keyPath: store.cle });
        for (const index of indexAnciens(store.nom, version))
          magasin.createIndex(index, index, { unique: false });
      }
    };
    demande.onsuccess = () => resolve(demande.result);
    demande.onerror = () => reject(demande.error);
  });
}

/** Deux entrées chaînées comme les écrivait le client d'alors. */
async function ecrireJournalAncien(base: IDBDatabase): Promise<void> {
  let precedent = HASH_ORIGINE;
  for (const [position, action] of ['INITIALISATION', 'CREATION'].entries()) {
    const champs = {
      hash_precedent: precedent,
      horodatage: `2026-01-0${position + 1}T08:00:00.000Z`,
      utilisateur: 'proprio',
      action,
      cible: 'paie_salaires:b-ancien',
      details: 'version=1',
    };
    precedent = empreinteSha256(texteChaine(champs));
    const entree = { ...champs, id: `j${position}`, hash_courant: precedent };
    await dansStore(base, 'journal', (s) => s.put(entree));
  }
}

describe('passage d’une version précédente à la version 3', () => {
  it.each([1, 2])(
    'depuis la version %i : seuls restent les index lus, toutes les données sont là',
    async (version) => {
      await fermerBaseDeDonnees();
      const fabrique = new IDBFactory();
      const ancienne = await baseAncienne(fabrique, version);
      const bulletin = (id: string, modifie_le: string, est_formation = false) => ({
        id,
        modifie_le,
        est_formation,
        numero_bulletin: id,
      });
      for (const fiche of [
        bulletin('b-ancien', '2026-01-05T08:00:00.000Z'),
        bulletin('b-recent', '2026-03-05T08:00:00.000Z'),
        bulletin('b-essai', '2026-04-05T08:00:00.000Z', true),
        bulletin('b-moyen', '2026-02-05T08:00:00.000Z'),
      ])
        await dansStore(ancienne, 'paie_salaires', (s) => s.put(fiche));
      await dansStore(ancienne, 'meta', (s) => s.put({ cle: 'tombstones_sync', valeur: [] }));
      await dansStore(ancienne, 'comptes', (s) => s.put({ id: 'c1', identifiant: 'proprio' }));
      await dansStore(ancienne, 'formation', (s) => s.put({ id: 'proprio::m1', etat: 'reussi' }));
      await ecrireJournalAncien(ancienne);
      ancienne.close();

      const base = await ouvrirBaseDeDonnees(fabrique);
      expect(base.version).toBe(3);
      const transaction = base.transaction(
        schemaBase.map((s) => s.nom),
        'readonly',
      );
      for (const store of schemaBase)
        expect([...transaction.objectStore(store.nom).indexNames]).toEqual([...store.index]);
      expect((await lireFiches('paie_salaires')).map((f) => f.id).sort()).toEqual([
        'b-ancien',
        'b-essai',
        'b-moyen',
        'b-recent',
      ]);
      // Parmi les trois plus récentes, l'essai ne compte pas : deux fiches réelles.
      expect((await lirePremieresFichesDuMode('paie_salaires', false, 3)).map((f) => f.id)).toEqual(
        ['b-recent', 'b-moyen'],
      );
      expect((await lirePremieresFichesDuMode('paie_salaires', true, 2)).map((f) => f.id)).toEqual([
        'b-essai',
      ]);
      expect(
        await dansStore(base, 'meta', (s) => s.get('tombstones_sync') as IDBRequest<unknown>),
      ).toEqual({ cle: 'tombstones_sync', valeur: [] });
      expect(await dansStore(base, 'comptes', (s) => s.count())).toBe(1);
      expect(await dansStore(base, 'formation', (s) => s.count())).toBe(1);
      // Le journal écrit avant reste chaîné, et s'allonge.
      await ecrireJournal('proprio', 'MAJ_PARAMETRES', 'structure', 'Après');
      expect(await verifierJournal()).toEqual({ intact: true, total: 3 });
    },
  );
});
