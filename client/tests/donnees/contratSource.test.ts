import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Compte } from '../../src/noyau/compte';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import { sourceEnCache } from '../../src/donnees/sourceEnCache';
import { sourceDistante } from '../../src/telephone/sourceDistante';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import type { ResultatFormation } from '../../src/noyau/resultatFormation';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import { structureParDefaut } from '../../src/noyau/structure';
import { baseVierge } from '../noyau/baseDeTest';
import { clientConnecte } from '../telephone/clientDeTest';
import { hoteFactice } from '../telephone/hoteFactice';
import { sourceMemoire } from './sourceMemoire';

// La source en mémoire des tests d'écrans doit tenir les mêmes promesses que la base locale.
const sources: [string, () => Promise<SourceDonnees>][] = [
  ['base locale', async () => (await baseVierge(), sourceLocale())],
  ['mémoire', async () => sourceMemoire()],
  [
    'base locale gardée en mémoire',
    async () => (await baseVierge(), sourceEnCache(sourceLocale())),
  ],
];

// Un appareil secondaire tient les mêmes promesses sur les fiches, l'appareil maître simulé
// appliquant les versions ; l'entraînement reste dans la base du navigateur.
const sourcesDeFiches: [string, () => Promise<SourceDonnees>][] = [
  ...sources,
  [
    'appareil secondaire',
    async () => {
      await baseVierge();
      return sourceDistante((await clientConnecte(hoteFactice())).client, sourceLocale());
    },
  ],
];

const TABLE = 'dossiers_salaries';

const compteDeTest = (id: string, identifiant: string, role: string): Compte => ({
  id,
  identifiant,
  nom_affiche: identifiant,
  nom_complet: 'Awa Ngoma',
  role,
  sel_hex: '0'.repeat(32),
  pin_hash_hex: '1'.repeat(64),
  actif: true,
  cree_le: '2026-12-01T08:00:00.000Z',
});
const reel = { identifiant: 'awa', formation: false };
const entrainement = { identifiant: 'awa', formation: true };

// Une seconde entre deux écritures : l'ordre « plus récente d'abord » ne dépend pas du hasard.
beforeEach(() => {
  let instant = Date.parse('2026-12-01T08:00:00.000Z');
  vi.spyOn(Date, 'now').mockImplementation(() => (instant += 1000));
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe.each(sourcesDeFiches)('fiches de la source (%s)', (_nom, creer) => {
  it('versionne, sépare les modes, supprime avec tombstone et compte les fiches réelles', async () => {
    const donnees = await creer();
    const creee = (await donnees.enregistrerFiche(TABLE, { nom_complet: 'Aline' }, reel)).fiche!;
    const modifiee = await donnees.enregistrerFiche(
      TABLE,
      { id: creee.id, nom_complet: 'Aline B.' },
      reel,
      creee.version_enregistrement,
    );
    expect(modifiee.fiche).toMatchObject({ id: creee.id, version_enregistrement: 2 });
    const essai = (await donnees.enregistrerFiche(TABLE, { nom_complet: 'Essai' }, entrainement))
      .fiche!;
    const autre = (await donnees.enregistrerFiche(TABLE, { nom_complet: 'Bruno' }, reel)).fiche!;

    expect((await donnees.lireFiches(TABLE, false)).map((f) => f.nom_complet)).toEqual([
      'Bruno',
      'Aline B.',
    ]);
    expect((await donnees.lireFiches(TABLE, true)).map((f) => f.id)).toEqual([essai.id]);
    expect((await donnees.lirePremieresFiches(TABLE, false, 1)).map((f) => f.id)).toEqual([
      autre.id,
    ]);
    expect((await donnees.lirePremieresFiches(TABLE, true, 5)).map((f) => f.id)).toEqual([
      essai.id,
    ]);
    expect((await donnees.compterFiches()).module1).toBe(2);

    expect(await donnees.supprimerFiches(TABLE, [autre.id, 'inconnue'], reel)).toEqual({
      ok: true,
      nombre: 1,
    });
    expect(await donnees.lireTombstones()).toEqual([
      expect.objectContaining({ table: TABLE, id: autre.id, deleted_by: 'awa' }),
    ]);
  });

  it('rejoue sans effet une écriture déjà appliquée (même op_uuid)', async () => {
    const donnees = await creer();
    const valeurs = { id: 'f1', op_uuid: 'op-1', nom_complet: 'Aline' };
    await donnees.enregistrerFiche(TABLE, valeurs, reel);
    const rejouee = await donnees.enregistrerFiche(TABLE, valeurs, reel);
    expect(rejouee.fiche?.version_enregistrement).toBe(1);
    expect((await donnees.lireFiches(TABLE, false)).map((f) => f.id)).toEqual(['f1']);
  });
});

describe.each(sourcesDeFiches)('clés uniques de la source (%s)', (_nom, creer) => {
  it('refuse une clé déjà attribuée sans rien écrire, hors de son mode seulement', async () => {
    const donnees = await creer();
    const sophie = { matricule_rh: 'DAD-2026-003', nom_complet: 'Sophie Exemple' };
    const creee = (await donnees.enregistrerFiche(TABLE, sophie, reel)).fiche!;
    expect(
      await donnees.enregistrerFiche(
        TABLE,
        { matricule_rh: ' dad-2026-003', nom_complet: 'Double' },
        reel,
      ),
    ).toEqual({
      ok: false,
      message: 'Le matricule DAD-2026-003 est déjà attribué à Sophie Exemple.',
    });
    const modifiee = await donnees.enregistrerFiche(
      TABLE,
      { ...sophie, id: creee.id, nom_complet: 'Sophie E.' },
      reel,
      1,
    );
    expect(modifiee.ok).toBe(true);
    expect((await donnees.enregistrerFiche(TABLE, sophie, entrainement)).ok).toBe(true);
    expect((await donnees.lireFiches(TABLE, false)).map((f) => f.nom_complet)).toEqual([
      'Sophie E.',
    ]);
  });
});

describe.each(sources)('source de données (%s)', (_nom, creer) => {
  it('journalise création, modification et suppression, une seule fois pour un rejeu', async () => {
    const donnees = await creer();
    const creee = (await donnees.enregistrerFiche(TABLE, { nom_complet: 'Aline' }, reel)).fiche!;
    await donnees.enregistrerFiche(
      TABLE,
      { id: creee.id, nom_complet: 'Aline B.' },
      reel,
      creee.version_enregistrement,
    );
    await donnees.enregistrerFiche(TABLE, { nom_complet: 'Essai' }, entrainement);
    const valeurs = { id: 'f1', op_uuid: 'op-1', nom_complet: 'Bruno' };
    await donnees.enregistrerFiche(TABLE, valeurs, reel);
    await donnees.enregistrerFiche(TABLE, valeurs, reel);
    await donnees.supprimerFiches(TABLE, ['f1'], reel);
    expect((await donnees.lireJournal(10)).map((e) => e.action)).toEqual([
      'SUPPRESSION_GROUPEE',
      'CREATION',
      'MODIFICATION',
      'CREATION',
    ]);
  });

  it('initialise le Propriétaire et la structure ensemble, puis charge les exemples', async () => {
    const donnees = await creer();
    const compte = compteDeTest('c1', 'proprio', 'proprietaire');
    await donnees.initialiserProprietaire(compte, {
      ...structureParDefaut(),
      nomOrganisme: 'Scierie Mokabi',
    });
    expect(await donnees.lireComptes()).toEqual([compte]);
    expect((await donnees.lireStructure()).nomOrganisme).toBe('Scierie Mokabi');

    const total = catalogueModules.reduce((n, m) => n + m.exemples.length, 0);
    expect(await donnees.chargerExemples('proprio')).toBe(total);
    expect(await donnees.chargerExemples('proprio')).toBe(0);
    const comptages = await donnees.compterFiches();
    expect(comptages).toEqual(
      Object.fromEntries(catalogueModules.map((m) => [m.id, m.exemples.length])),
    );
    expect(await donnees.verifierJournal()).toMatchObject({ intact: true, total: 3 });
    const annonces: [number, number][] = [];
    const complete = await donnees.verifierJournal({
      complete: true,
      surProgression: (verifiees, total) => annonces.push([verifiees, total]),
    });
    expect(complete).toEqual({ intact: true, total: 3 });
    expect(annonces.at(-1)).toEqual([3, 3]);
    expect(await donnees.verifierJournal({ complete: false })).toEqual({ intact: true, total: 3 });
  });

  it('écrit comptes, invitations, fusion et tombstones tels quels, et journalise les actes', async () => {
    const donnees = await creer();
    const compte = compteDeTest('c2', 'awa', 'operateur');
    await donnees.enregistrerCompte(compte);
    await donnees.enregistrerCompte({ ...compte, actif: false });
    expect(await donnees.lireComptes()).toEqual([{ ...compte, actif: false }]);

    const invitation = {
      code: '004217',
      collaborateur_id: 'c2',
      identifiant: 'awa',
      nom_complet: 'Awa',
      telephone_whatsapp: '',
      lien_local: 'http://127.0.0.1/rejoindre-equipe?invite=004217',
      cree_le: '2026-12-01T08:00:00.000Z',
      expire_le: '2026-12-01T08:15:00.000Z',
      expire_le_ms: Date.parse('2026-12-01T08:15:00.000Z'),
      statut: 'active' as const,
    };
    expect(await donnees.lireInvitations()).toEqual([]);
    await donnees.ecrireInvitations([invitation]);
    expect(await donnees.lireInvitations()).toEqual([invitation]);

    const gardee = (await donnees.enregistrerFiche(TABLE, { nom_complet: 'Gardée' }, reel)).fiche!;
    const retiree = (await donnees.enregistrerFiche(TABLE, { nom_complet: 'Retirée' }, reel))
      .fiche!;
    const recue = { ...gardee, id: 'recue', version_enregistrement: 7, op_uuid: 'op-recue' };
    const marque = {
      table: TABLE,
      id: 'x',
      deleted_at: '2026-12-01T09:00:00.000Z',
      deleted_by: 'awa',
    };
    const lues = await donnees.ecrireFusion(TABLE, [gardee.id, 'absente'], (fiches) => ({
      fiches: [recue],
      idsRetires: [retiree.id],
      tombstones: [marque],
      resultat: Object.keys(fiches),
    }));
    expect(lues).toEqual([gardee.id]);
    const apresFusion = (await donnees.lireToutesLesTables())[TABLE] ?? [];
    expect(apresFusion.map((f) => [f.id, f.version_enregistrement]).sort()).toEqual(
      [
        [gardee.id, 1],
        ['recue', 7],
      ].sort(),
    );
    expect(await donnees.lireTombstones()).toEqual([marque]);

    await donnees.journaliser('proprio', 'REVOCATION_COLLAB', 'awa', 'operateur');
    expect((await donnees.lireJournal(1))[0]).toMatchObject({
      utilisateur: 'proprio',
      action: 'REVOCATION_COLLAB',
      cible: 'awa',
      details: 'operateur',
    });
  });

  it('garde un résultat de formation par apprenant et module, remplacé sans journal', async () => {
    const donnees = await creer();
    const resultat: ResultatFormation = {
      id: 'Awa Ngoma::module2',
      apprenant_id: 'Awa Ngoma',
      module_id: 'module2',
      etat: 'en_cours',
      note: 12,
      reference: 'CERT-DAD-MODULE2-0042',
    };
    await donnees.enregistrerResultatFormation(resultat);
    const reussi = { ...resultat, etat: 'reussi' as const, note: 16, date_reussite: '01/12/2026' };
    await donnees.enregistrerResultatFormation(reussi);
    await donnees.enregistrerResultatFormation({ ...resultat, id: 'Bruno::module2' });
    const lus = await donnees.lireResultatsFormation();
    expect(lus.find((r) => r.id === resultat.id)).toEqual(reussi);
    expect(lus).toHaveLength(2);
    expect(await donnees.lireJournal(10)).toEqual([]);
  });

  it('rattache une seule fois au compte les résultats rangés sous un nom', async () => {
    const donnees = await creer();
    const ancien = (nom: string, module_id: string): ResultatFormation => ({
      id: `${nom}::${module_id}`,
      apprenant_id: nom,
      module_id,
      etat: 'reussi',
      note: 16,
      reference: 'CERT-DAD-MODULE2-0042',
    });
    const awa = compteDeTest('c-awa', 'awa', 'operateur');
    await donnees.enregistrerResultatFormation(ancien('Awa Ngoma', 'module2'));
    await donnees.rattacherResultatsFormation([awa]);
    expect(await donnees.lireResultatsFormation()).toEqual([
      { ...ancien('Awa Ngoma', 'module2'), id: 'c-awa::module2', apprenant_id: 'c-awa' },
    ]);
    // Un résultat sous un nom qui réapparaît plus tard n'est plus attribué à personne.
    await donnees.enregistrerResultatFormation(ancien('Awa Ngoma', 'module3'));
    await donnees.rattacherResultatsFormation([awa]);
    expect((await donnees.lireResultatsFormation()).map((r) => r.id).sort()).toEqual([
      'Awa Ngoma::module3',
      'c-awa::module2',
    ]);
  });

  it('enregistre la structure entière avec son entrée de journal', async () => {
    const donnees = await creer();
    const structure = { ...structureParDefaut(), nomOrganisme: 'Scierie Mokabi', devise: 'CDF' };
    await donnees.enregistrerStructure(structure, 'awa');
    expect(await donnees.lireStructure()).toEqual(structure);
    expect(await donnees.lireJournal(1)).toEqual([
      expect.objectContaining({
        utilisateur: 'awa',
        action: 'MAJ_PARAMETRES',
        cible: 'structure',
        details: 'Scierie Mokabi',
      }),
    ]);
  });

  it('lit toutes les tables, remplace celles d’une sauvegarde et efface les exemples intacts', async () => {
    const donnees = await creer();
    await donnees.chargerExemples('awa');
    const essai = (await donnees.enregistrerFiche(TABLE, { nom_complet: 'Essai' }, entrainement))
      .fiche!;
    const tables = await donnees.lireToutesLesTables();
    expect(Object.keys(tables)).toEqual(catalogueModules.map((m) => m.table));
    expect(tables[TABLE].map((f) => f.id)).toContain(essai.id);

    const exemple = tables[TABLE].find((f) => f.est_exemple === true)!;
    const restauree = { ...exemple, nom_complet: 'Restaurée', est_exemple: false };
    const resultat = await donnees.restaurerSauvegarde(
      { [TABLE]: [restauree], structure: { nomOrganisme: 'Revenue' } },
      'awa',
    );
    expect(resultat).toMatchObject({ tablesRestaurees: 1, lignesRestaurees: 1 });
    expect((await donnees.lireToutesLesTables())[TABLE]).toEqual([restauree]);
    expect((await donnees.lireStructure()).nomOrganisme).toBe('Revenue');
    expect((await donnees.lireJournal(1))[0]).toMatchObject({
      action: 'RESTAURATION_SAUVEGARDE',
      details: 'tables=1;lignes=1',
    });

    const autres = catalogueModules.slice(1).reduce((n, m) => n + m.exemples.length, 0);
    expect(await donnees.effacerExemples('awa')).toBe(autres);
    expect((await donnees.compterFiches()).module1).toBe(1);
  });
});
