import { beforeEach, describe, expect, it } from 'vitest';
import { nomBaseDeDonnees, VERSION_SCHEMA } from '../../src/noyau/baseDeDonnees';
import { infosApplication } from '../../src/noyau/infosApplication';
import { baseVierge } from './baseDeTest';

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
    expect(VERSION_SCHEMA).toBe(1);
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
