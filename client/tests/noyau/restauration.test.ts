import { beforeEach, describe, expect, it } from 'vitest';
import { enregistrerFiche, lireFiches, supprimerFiches } from '../../src/noyau/fiches';
import { dernieresEntreesJournal, ecrireJournal } from '../../src/noyau/journal';
import { restaurerSauvegarde } from '../../src/noyau/restauration';
import { enregistrerStructure, lireStructure, structureParDefaut } from '../../src/noyau/structure';
import { lireTombstones } from '../../src/noyau/tombstones';
import { baseVierge } from './baseDeTest';

beforeEach(async () => {
  await baseVierge();
});

describe('restaurerSauvegarde', () => {
  it('remplace les seules tables présentes, telles quelles, et journalise', async () => {
    await enregistrerFiche('dossiers_salaries', { id: 'local' }, 'admin');
    await enregistrerFiche('paie_salaires', { id: 'garde' }, 'admin');
    await enregistrerFiche('conges_absences', { id: 'videe' }, 'admin');
    await enregistrerFiche('dossiers_salaries', { id: 'autre' }, 'admin');
    await supprimerFiches('dossiers_salaries', ['autre'], 'admin');
    const brute = { id: 'restauree', montant_total: 'non recalculé', version_enregistrement: 9 };
    const resultat = await restaurerSauvegarde(
      {
        dossiers_salaries: [brute, { id: 'deux' }],
        conges_absences: [],
        contrats_avenants: 'pas un tableau',
        journal: [{ id: 'ignoré' }],
      },
      'admin',
    );
    expect(resultat).toEqual({ tablesRestaurees: 2, lignesRestaurees: 2 });
    expect(await lireFiches('dossiers_salaries')).toEqual([{ id: 'deux' }, brute]);
    expect(await lireFiches('conges_absences')).toEqual([]);
    expect((await lireFiches('paie_salaires')).map((f) => f.id)).toEqual(['garde']);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['autre']);
    const [entree] = await dernieresEntreesJournal(1);
    expect(entree).toMatchObject({
      action: 'RESTAURATION_SAUVEGARDE',
      cible: 'base_locale',
      details: 'tables=2;lignes=2',
    });
    expect((await dernieresEntreesJournal(100)).length).toBe(6);
  });

  it.each([
    ['une fiche sans id', { id: undefined, nom: 'x' }],
    ['un id numérique', { id: 7 }],
    ['un id vide', { id: '' }],
    ['une fiche qui n’est pas un objet', 'texte'],
    ['une fiche nulle', null],
  ])('ne restaure rien quand la deuxième table porte %s', async (_cas, fautive) => {
    await enregistrerFiche('dossiers_salaries', { id: 'local' }, 'admin');
    await enregistrerStructure({ ...structureParDefaut(), nomOrganisme: 'Avant' });
    const journalAvant = await dernieresEntreesJournal(100);
    await expect(
      restaurerSauvegarde(
        {
          dossiers_salaries: [{ id: 'remplacante' }],
          contrats_avenants: [{ id: 'bonne' }, fautive],
          structure: { nomOrganisme: 'Après' },
        },
        'admin',
      ),
    ).rejects.toThrow('Rien n’a été restauré');
    expect((await lireFiches('dossiers_salaries')).map((f) => f.id)).toEqual(['local']);
    expect(await lireFiches('contrats_avenants')).toEqual([]);
    expect((await lireStructure()).nomOrganisme).toBe('Avant');
    expect(await dernieresEntreesJournal(100)).toEqual(journalAvant);
  });

  it('annule tout quand une écriture échoue en cours de route', async () => {
    await enregistrerFiche('dossiers_salaries', { id: 'local' }, 'admin');
    const journalAvant = await dernieresEntreesJournal(100);
    await expect(
      restaurerSauvegarde(
        { dossiers_salaries: [{ id: 'a' }], conges_absences: [{ id: 'b', rappel: () => 1 }] },
        'admin',
      ),
    ).rejects.toThrow();
    expect((await lireFiches('dossiers_salaries')).map((f) => f.id)).toEqual(['local']);
    expect(await dernieresEntreesJournal(100)).toEqual(journalAvant);
  });

  it('restaure la structure présente et la fusionne aux valeurs par défaut', async () => {
    await enregistrerStructure({ ...structureParDefaut(), nomOrganisme: 'Avant' });
    const structure = { nomOrganisme: 'Restaurée SA', villeSignature: 'Pointe-Noire' };
    const resultat = await restaurerSauvegarde({ structure }, 'admin');
    expect(resultat).toEqual({ tablesRestaurees: 0, lignesRestaurees: 0, structure });
    expect(await lireStructure()).toEqual({
      ...structureParDefaut(),
      nomOrganisme: 'Restaurée SA',
      villeSignature: 'Pointe-Noire',
    });
  });

  it('laisse la structure stockée quand la sauvegarde n’en porte pas', async () => {
    await enregistrerStructure({ ...structureParDefaut(), nomOrganisme: 'Conservée' });
    await ecrireJournal('admin', 'TEST', 'x', 'y');
    const resultat = await restaurerSauvegarde({ structure: null }, 'admin');
    expect(resultat).not.toHaveProperty('structure');
    expect((await lireStructure()).nomOrganisme).toBe('Conservée');
  });
});

describe('Structure', () => {
  it('donne les valeurs par défaut sans réglage stocké', async () => {
    expect(await lireStructure()).toEqual({
      nomOrganisme: 'Mon Entreprise',
      niveaux: [],
      paysCode: 'CG',
      devise: 'FCFA',
      mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
      villeSignature: 'Brazzaville',
      signataireTitre: '',
      signataireNom: '',
      signataireFonction: 'Le Responsable',
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
      joursAvantEcheance: 30,
      tauxCongesMensuel: 2,
    });
  });

  it('garde le taux des congés réglé et le donne à une structure plus ancienne qui n’en a pas', async () => {
    await enregistrerStructure({ ...structureParDefaut(), tauxCongesMensuel: 2.5 });
    expect((await lireStructure()).tauxCongesMensuel).toBe(2.5);
    const { tauxCongesMensuel: _retire, ...ancienne } = structureParDefaut();
    await enregistrerStructure(ancienne as ReturnType<typeof structureParDefaut>);
    expect((await lireStructure()).tauxCongesMensuel).toBe(2);
  });
});
