import { describe, expect, it } from 'vitest';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import type { Fiche } from '../../src/noyau/fiche';
import { resoudreConflit } from '../../src/synchronisation/conflitSync';
import { lignesComparaison } from '../../src/synchronisation/comparaisonConflit';
import {
  construirePaquetSync,
  fusionnerTable,
  importerPaquetSync,
} from '../../src/synchronisation/paquetSync';
import { sourceMemoire } from '../donnees/sourceMemoire';
import { baseVierge } from '../noyau/baseDeTest';

const TABLE = 'dossiers_salaries';
const reel = { identifiant: 'awa', formation: false };

const fiche = (modif: Partial<Fiche> = {}): Fiche => ({
  id: 'f1',
  op_uuid: 'op-a',
  version_enregistrement: 2,
  cree_le: '2026-01-01T00:00:00.000Z',
  modifie_le: '2026-01-02T00:00:00.000Z',
  est_formation: false,
  nom_complet: 'Aline',
  ...modif,
});

describe('fusionnerTable', () => {
  it.each([
    ['absente ici : ajoutée', [], fiche(), [1, 0, 0]],
    [
      'plus récente : remplace',
      [fiche()],
      fiche({ version_enregistrement: 3, op_uuid: 'op-b' }),
      [0, 1, 0],
    ],
    [
      'plus ancienne : ignorée',
      [fiche({ version_enregistrement: 5 })],
      fiche({ version_enregistrement: 3, op_uuid: 'op-b' }),
      [0, 0, 0],
    ],
    [
      'même version, même contenu, autre date : ignorée',
      [fiche()],
      fiche({ op_uuid: 'op-b', modifie_le: '2026-03-01T00:00:00.000Z' }),
      [0, 0, 0],
    ],
    [
      'même version, contenu différent : conflit',
      [fiche()],
      fiche({ op_uuid: 'op-b', nom_complet: 'Aline B.' }),
      [0, 0, 1],
    ],
    [
      'même version, champ système seul différent : conflit',
      [fiche()],
      fiche({ op_uuid: 'op-b', est_exemple: true }),
      [0, 0, 1],
    ],
    [
      'même version, même contenu, champs dans un autre ordre : ignorée',
      [fiche()],
      Object.fromEntries(Object.entries(fiche({ op_uuid: 'op-b' })).reverse()) as Fiche,
      [0, 0, 0],
    ],
    ['fiche d’entraînement reçue : jamais créée', [], fiche({ est_formation: true }), [0, 0, 0]],
  ])('fiche reçue %s', (_cas, locales, entrante, [ajoutes, remplaces, conflits]) => {
    const r = fusionnerTable(locales, [entrante], TABLE);
    expect([r.ajoutes.length, r.remplaces.length, r.conflits.length]).toEqual([
      ajoutes,
      remplaces,
      conflits,
    ]);
  });

  it('ne surligne aucune ligne quand seul un champ système diffère', () => {
    const [conflit] = fusionnerTable(
      [fiche()],
      [fiche({ op_uuid: 'op-b', est_exemple: true })],
      TABLE,
    ).conflits;
    expect(lignesComparaison(conflit!, 'FCFA').filter((l) => l.differe)).toEqual([]);
  });
});

async function installation(): Promise<SourceDonnees> {
  const donnees = sourceMemoire();
  await donnees.chargerExemples('proprio');
  return donnees;
}

describe('paquet de synchronisation', () => {
  it('voyage d’une installation à l’autre : ajouts, suppressions, conflit arbitré, second import sans effet', async () => {
    const a = await installation();
    const b = sourceMemoire();
    const aline = (await a.enregistrerFiche(TABLE, { nom_complet: 'Aline' }, reel)).fiche!;
    await a.enregistrerFiche(TABLE, { nom_complet: 'Essai' }, { ...reel, formation: true });

    const premier = await importerPaquetSync(
      b,
      JSON.stringify(await construirePaquetSync(a)),
      'bruno',
    );
    const reelles = (await a.compterFiches()).module1!;
    expect(premier.message).toMatch(
      /^Synchronisation : \d+ ajouté\(s\), 0 mis à jour, 0 supprimé\(s\), 0 conflit\(s\) à arbitrer\.$/,
    );
    expect(await b.compterFiches()).toEqual(await a.compterFiches());
    expect((await b.lireFiches(TABLE, true)).length).toBe(0);
    expect(reelles).toBeGreaterThan(1);

    // Même fiche modifiée des deux côtés à la même version, et une suppression sur A.
    await a.enregistrerFiche(TABLE, { id: aline.id, nom_complet: 'Aline (A)' }, reel);
    await b.enregistrerFiche(TABLE, { id: aline.id, nom_complet: 'Aline (B)' }, reel);
    const [autre] = (await a.lireFiches(TABLE, false)).filter((f) => f.id !== aline.id);
    await a.supprimerFiches(TABLE, [autre!.id], reel);

    const paquet = JSON.stringify(await construirePaquetSync(a));
    const second = await importerPaquetSync(b, paquet, 'bruno');
    expect(second.message).toBe(
      'Synchronisation : 0 ajouté(s), 0 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.',
    );
    expect(second.conflits).toEqual([
      expect.objectContaining({
        id: aline.id,
        source: 'paquet',
        local: expect.objectContaining({ nom_complet: 'Aline (B)' }),
      }),
    ]);
    expect(
      (await b.lireToutesLesTables())[TABLE]!.find((f) => f.id === aline.id)?.nom_complet,
    ).toBe('Aline (B)');

    expect(await resoudreConflit(b, second.conflits[0]!, 'distant', 'bruno')).toEqual({
      message: `Conflit résolu sur ${aline.id.slice(0, 10)} (version distante appliquée).`,
    });
    const resolue = (await b.lireToutesLesTables())[TABLE]!.find((f) => f.id === aline.id)!;
    expect(resolue).toMatchObject({ nom_complet: 'Aline (A)', version_enregistrement: 3 });
    expect((await b.lireJournal(1))[0]).toMatchObject({
      action: 'CONFLIT_RESOLU_DISTANT',
      cible: `${TABLE}:${aline.id}`,
      details: 'version=3',
    });

    expect((await importerPaquetSync(b, paquet, 'bruno')).message).toBe(
      'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.',
    );
  });

  it.each(['pas du json', '[1, 2]'])('refuse un fichier illisible (%s)', async (texte) => {
    expect(await importerPaquetSync(sourceMemoire(), texte, 'awa')).toEqual({
      message: 'Fichier de synchronisation invalide.',
      conflits: [],
    });
  });

  it('accepte un paquet sans tables ni suppressions', async () => {
    expect(
      (await importerPaquetSync(sourceMemoire(), '{"tables": {"dossiers_salaries": 3}}', 'awa'))
        .message,
    ).toBe('Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');
  });
});

describe('dates des suppressions reçues', () => {
  const UN_JOUR = 86_400_000;
  it.each([
    ['texte quelconque', () => 'zzz', false],
    ['date sans heure', () => '2026-01-05', false],
    ['jour inexistant', () => '2026-02-31T10:00:00.000Z', false],
    ['plus d’un jour en avance', () => new Date(Date.now() + 2 * UN_JOUR).toISOString(), false],
    ['quelques heures en avance', () => new Date(Date.now() + UN_JOUR / 2).toISOString(), true],
    ['passée, sans millisecondes', () => '2026-01-05T10:00:00Z', true],
  ])('%s', async (_cas, date, recue) => {
    const donnees = sourceMemoire();
    await donnees.ecrireFusion(TABLE, [], () => ({
      fiches: [fiche({ modifie_le: '2026-01-01T00:00:00.000Z' })],
      idsRetires: [],
      resultat: undefined,
    }));
    const marque = { table: TABLE, id: 'f1', deleted_at: date(), deleted_by: 'awa' };
    const resultat = await importerPaquetSync(
      donnees,
      JSON.stringify({ tombstones: [marque] }),
      'bruno',
    );
    expect(resultat.message).toContain(`${recue ? 1 : 0} supprimé(s)`);
    expect(await donnees.lireTombstones()).toEqual(recue ? [marque] : []);
  });
});

describe('conflit réglé après une écriture arrivée entre-temps', () => {
  it.each([
    [
      'fiche modifiée (tirage Wi-Fi) : nouveau conflit sur ce qu’elle est devenue',
      (d: SourceDonnees) =>
        d.enregistrerFiche(TABLE, { id: 'f1', nom_complet: 'Aline (téléphone)' }, reel),
      'a changé entre-temps',
      'Aline (téléphone)',
    ],
    [
      'fiche supprimée : rien n’est recréé',
      (d: SourceDonnees) => d.supprimerFiches(TABLE, ['f1'], reel),
      'supprimée entre-temps',
      undefined,
    ],
  ])('%s', async (_cas, ecrire, message, nomFinal) => {
    await baseVierge();
    const donnees = sourceLocale();
    await donnees.ecrireFusion(TABLE, [], () => ({
      fiches: [fiche()],
      idsRetires: [],
      resultat: undefined,
    }));
    const paquet = { tables: { [TABLE]: [fiche({ op_uuid: 'op-b', nom_complet: 'Aline B.' })] } };
    const { conflits } = await importerPaquetSync(donnees, JSON.stringify(paquet), 'bruno');
    expect(conflits).toHaveLength(1);

    await ecrire(donnees);
    const issue = await resoudreConflit(donnees, conflits[0]!, 'distant', 'bruno');
    expect(issue.message).toContain(message);
    const stockee = (await donnees.lireToutesLesTables())[TABLE]!.find((f) => f.id === 'f1');
    expect(stockee?.nom_complet).toBe(nomFinal);
    expect(issue.nouveauConflit?.local).toEqual(stockee);
    expect((await donnees.lireJournal(5)).map((e) => e.action)).not.toContain(
      'CONFLIT_RESOLU_DISTANT',
    );
  });
});
