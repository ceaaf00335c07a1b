import { afterEach, describe, expect, it } from 'vitest';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import type { ArgumentsCommande } from '../../src/hote/pontHote';
import { PartageWifi, type HoteWifi } from '../../src/partage/partageWifi';
import { sourceMemoire } from '../donnees/sourceMemoire';

const TABLE = 'conges_absences';
const PROPRIO = { identifiant: 'proprio', formation: false };

/** Hôte qui garde chaque copie reçue ; un envoi peut échouer ou être retenu. */
interface HoteEnregistreur extends HoteWifi {
  envois: Record<string, unknown>[];
  lots: unknown[];
  echec: boolean;
  pendantEnvoi?: () => Promise<void>;
}

function hoteEnregistreur(): HoteEnregistreur {
  const hote: HoteEnregistreur = {
    envois: [],
    lots: [],
    echec: false,
    present: () => true,
    async appeler(nom: string, args: ArgumentsCommande = {}) {
      if (nom === 'maj_snapshot_wifi') {
        await hote.pendantEnvoi?.();
        if (hote.echec) throw new Error('Hôte indisponible');
      }
      if (nom === 'demarrer_serveur_wifi' || nom === 'maj_snapshot_wifi')
        hote.envois.push(JSON.parse(String(args.snapshotJson)) as Record<string, unknown>);
      if (nom === 'demarrer_serveur_wifi')
        return JSON.stringify({ actif: true, url_base: 'http://10.0.0.5:47820', sessions: [] });
      if (nom === 'tirer_mutations_wifi') return JSON.stringify(hote.lots.shift() ?? {});
      return '{}';
    },
  };
  return hote;
}

let partage: PartageWifi | undefined;
afterEach(() => partage?.arreterMinuterie());

async function demarrer(source: SourceDonnees = sourceMemoire()) {
  const hote = hoteEnregistreur();
  partage = new PartageWifi(source, hote, 600_000);
  await partage.basculer('proprio');
  const dernier = () => hote.envois.at(-1) ?? {};
  return { hote, partage, source, dernier };
}

const fiche = async (source: SourceDonnees, id: string) =>
  (await source.lireFiches(TABLE, false)).find((f) => f.id === id);

describe('envois de la copie à l’hôte', () => {
  it('complète au démarrage, puis seulement la fiche enregistrée, puis son retrait', async () => {
    const { hote, partage, source, dernier } = await demarrer();
    expect(dernier()).toHaveProperty('tables');

    const { fiche: ecrite } = await partage.donnees.enregistrerFiche(
      TABLE,
      { motif: 'A' },
      PROPRIO,
    );
    await partage.cycleTirage();
    expect(dernier()).not.toHaveProperty('tables');
    expect(dernier()).toMatchObject({
      fiches_modifiees: [{ table: TABLE, id: ecrite?.id, record: await fiche(source, ecrite!.id) }],
      comptes: [],
      tombstones: [],
    });

    await partage.donnees.supprimerFiches(TABLE, [ecrite!.id], PROPRIO);
    await partage.cycleTirage();
    expect(dernier().fiches_modifiees).toEqual([{ table: TABLE, id: ecrite?.id }]);
    expect(hote.envois).toHaveLength(3);

    // Rien de changé : rien n'est envoyé.
    await partage.cycleTirage();
    expect(hote.envois).toHaveLength(3);
  });

  it('une fiche d’entraînement part en retrait : elle ne voyage jamais', async () => {
    const { partage, dernier } = await demarrer();
    const { fiche: ecrite } = await partage.donnees.enregistrerFiche(
      TABLE,
      { motif: 'Exercice' },
      { identifiant: 'proprio', formation: true },
    );
    await partage.cycleTirage();
    expect(dernier().fiches_modifiees).toEqual([{ table: TABLE, id: ecrite?.id }]);
  });

  it.each([
    ['chargement des exemples', (s: SourceDonnees) => s.chargerExemples('proprio')],
    ['restauration', (s: SourceDonnees) => s.restaurerSauvegarde({ [TABLE]: [] }, 'proprio')],
    [
      'fusion d’un import',
      (s: SourceDonnees) =>
        s.ecrireFusion(TABLE, [], () => ({ fiches: [], idsRetires: ['x'], resultat: 0 })),
    ],
  ])('copie complète après une écriture sans détail : %s', async (_, ecrire) => {
    const { partage, dernier } = await demarrer();
    await partage.donnees.enregistrerFiche(TABLE, { motif: 'A' }, PROPRIO);
    await partage.cycleTirage();
    expect(dernier()).toHaveProperty('fiches_modifiees');

    await ecrire(partage.donnees);
    await partage.cycleTirage();
    expect(dernier()).toHaveProperty('tables');
    expect(dernier()).not.toHaveProperty('fiches_modifiees');
  });

  it('copie complète après un envoi en échec', async () => {
    const { hote, partage, dernier } = await demarrer();
    hote.echec = true;
    await partage.donnees.enregistrerFiche(TABLE, { motif: 'A' }, PROPRIO);
    await partage.cycleTirage();
    hote.echec = false;
    await partage.cycleTirage();
    expect(dernier()).toHaveProperty('tables');
    expect(hote.envois).toHaveLength(2);
  });

  it('renvoie telle que la base la tient la fiche d’un appareil que la base refuse', async () => {
    const memoire = sourceMemoire();
    const source: SourceDonnees = {
      ...memoire,
      async enregistrerFiche(table, valeurs, auteur, versionBase) {
        if (auteur.identifiant === 'awa') throw new Error('Fiche refusée');
        return memoire.enregistrerFiche(table, valeurs, auteur, versionBase);
      },
      async enregistrerLot(table, lot, auteur) {
        if (auteur.identifiant === 'awa') return lot.map(() => ({ ok: false }));
        return memoire.enregistrerLot(table, lot, auteur);
      },
    };
    const { hote, partage, dernier } = await demarrer(source);
    await partage.donnees.enregistrerFiche(TABLE, { id: 'g1', motif: 'Poste' }, PROPRIO);
    await partage.cycleTirage();
    const tenue = await fiche(source, 'g1');

    hote.lots.push({
      mutations: [
        {
          type: 'upsert',
          table: TABLE,
          record: { id: 'g1', motif: 'Téléphone' },
          utilisateur: 'awa',
        },
        { type: 'delete', table: TABLE, id: 'g2', utilisateur: 'awa' },
      ],
    });
    await partage.cycleTirage();
    expect(dernier().fiches_modifiees).toEqual([
      { table: TABLE, id: 'g1', record: tenue },
      { table: TABLE, id: 'g2' },
    ]);
  });

  it('une écriture faite pendant un envoi part dans le suivant', async () => {
    const { hote, partage, dernier } = await demarrer();
    await partage.donnees.enregistrerFiche(TABLE, { id: 'a', motif: 'A' }, PROPRIO);
    hote.pendantEnvoi = async () => {
      hote.pendantEnvoi = undefined;
      await partage.donnees.enregistrerFiche(TABLE, { id: 'b', motif: 'B' }, PROPRIO);
    };
    await partage.cycleTirage();
    expect(dernier().fiches_modifiees).toMatchObject([{ id: 'a' }]);
    await partage.cycleTirage();
    expect(dernier().fiches_modifiees).toMatchObject([{ id: 'b' }]);
  });
});
