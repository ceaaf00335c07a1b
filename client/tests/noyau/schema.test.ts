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
    expect(VERSION_SCHEMA).toBe(2);
  });

  it.each([
    ['comptes', 'id', ['actif', 'identifiant', 'role']],
    ['parametres', 'cle', []],
    ['journal', 'id', ['action', 'cible', 'horodatage']],
    ['meta', 'cle', []],
    ['formation', 'id', ['apprenant_id', 'etat', 'module_id']],
    [
      'dossiers_salaries',
      'id',
      [
        'cree_le',
        'est_exemple',
        'est_formation',
        'matricule_rh',
        'nom_complet',
        'poste',
        'departement',
        'modifie_le',
      ],
    ],
    [
      'contrats_avenants',
      'id',
      [
        'cree_le',
        'est_exemple',
        'est_formation',
        'numero_contrat',
        'matricule_rh',
        'nom_complet',
        'type_contrat',
        'modifie_le',
      ],
    ],
    [
      'conges_absences',
      'id',
      [
        'cree_le',
        'est_exemple',
        'est_formation',
        'reference_conge',
        'matricule_rh',
        'nom_complet',
        'type_absence',
        'modifie_le',
      ],
    ],
    [
      'paie_salaires',
      'id',
      [
        'cree_le',
        'est_exemple',
        'est_formation',
        'numero_bulletin',
        'date_paie',
        'matricule_rh',
        'nom_complet',
        'modifie_le',
      ],
    ],
    [
      'evaluations_discipline',
      'id',
      [
        'cree_le',
        'est_exemple',
        'est_formation',
        'reference_suivi',
        'date_suivi',
        'matricule_rh',
        'nom_complet',
        'modifie_le',
      ],
    ],
  ])('store %s : clé %s et index attendus', (nom, cle, index) => {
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

/** Base telle que la créait la version 1 du client : mêmes stores, sans l'index des modifications. */
function baseVersion1(fabrique: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const demande = fabrique.open(nomBaseDeDonnees, 1);
    demande.onupgradeneeded = () => {
      for (const store of schemaBase) {
        const magasin = demande.result.createObjectStore(store.nom, { keyPath: store.cle });
        for (const index of store.index.filter((nom) => nom !== INDEX_MODIFICATION))
          magasin.createIndex(index, index, { unique: false });
      }
    };
    demande.onsuccess = () => resolve(demande.result);
    demande.onerror = () => reject(demande.error);
  });
}

describe('passage de la version 1 à la version 2', () => {
  it('ajoute l’index des modifications aux tables de modules et garde toutes les données', async () => {
    await fermerBaseDeDonnees();
    const fabrique = new IDBFactory();
    const ancienne = await baseVersion1(fabrique);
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
    ancienne.close();

    const base = await ouvrirBaseDeDonnees(fabrique);
    expect(base.version).toBe(2);
    const transaction = base.transaction(tablesModules, 'readonly');
    for (const table of tablesModules)
      expect(transaction.objectStore(table).indexNames.contains(INDEX_MODIFICATION)).toBe(true);
    expect((await lireFiches('paie_salaires')).map((f) => f.id).sort()).toEqual([
      'b-ancien',
      'b-essai',
      'b-moyen',
      'b-recent',
    ]);
    // Parmi les trois plus récentes, l'essai ne compte pas : deux fiches réelles.
    expect((await lirePremieresFichesDuMode('paie_salaires', false, 3)).map((f) => f.id)).toEqual([
      'b-recent',
      'b-moyen',
    ]);
    expect((await lirePremieresFichesDuMode('paie_salaires', true, 2)).map((f) => f.id)).toEqual([
      'b-essai',
    ]);
    expect(
      await dansStore(base, 'meta', (s) => s.get('tombstones_sync') as IDBRequest<unknown>),
    ).toEqual({ cle: 'tombstones_sync', valeur: [] });
  });
});
