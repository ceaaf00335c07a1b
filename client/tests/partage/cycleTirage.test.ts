import { describe, expect, it } from 'vitest';
import type { Compte } from '../../src/noyau/compte';
import { PartageWifi, type HoteWifi } from '../../src/partage/partageWifi';
import { sourceMemoire } from '../donnees/sourceMemoire';

const TABLE = 'conges_absences';

/** Hôte scripté : chaque tirage rend le lot suivant ; le serveur se dit démarré. */
function hoteScripte(lots: unknown[]): HoteWifi & { envois: number } {
  const hote = {
    envois: 0,
    present: () => true,
    async appeler(nom: string) {
      if (nom === 'demarrer_serveur_wifi')
        return JSON.stringify({ actif: true, url_base: 'http://10.0.0.5:47820', sessions: [] });
      if (nom === 'maj_snapshot_wifi') hote.envois++;
      if (nom === 'tirer_mutations_wifi') return JSON.stringify(lots.shift() ?? { mutations: [] });
      return '{}';
    },
  };
  return hote;
}

const awa: Compte = {
  id: 'c-awa',
  identifiant: 'awa',
  nom_affiche: 'awa',
  nom_complet: 'Awa',
  role: 'operateur',
  sel_hex: 'a'.repeat(32),
  pin_hash_hex: 'ancien',
  mot_de_passe_hash_hex: 'ancien',
  actif: false,
  premier_acces: true,
  cree_le: '2026-12-01T08:00:00.000Z',
};

describe('cycle de tirage', () => {
  it('applique chaque modification une fois, sous son auteur ou « collab_wifi », et saute les tables inconnues', async () => {
    const source = sourceMemoire();
    const conge = { id: 'g1', op_uuid: 'op-1', motif: 'Congé annuel' };
    const hote = hoteScripte([
      {
        mutations: [
          { type: 'upsert', table: TABLE, record: conge, utilisateur: 'awa' },
          { type: 'upsert', table: TABLE, record: conge, utilisateur: 'awa' },
          { type: 'upsert', table: 'comptes', record: { id: 'pirate', role: 'proprietaire' } },
          { type: 'upsert', table: TABLE, record: { id: 'g2', op_uuid: 'op-2', motif: 'Maladie' } },
          { type: 'delete', table: TABLE, id: 'g2', utilisateur: 'bruno' },
        ],
      },
    ]);
    const partage = new PartageWifi(source, hote, 600_000);
    await partage.basculer('proprio');
    await partage.cycleTirage();
    partage.arreterMinuterie();

    expect(
      (await source.lireFiches(TABLE, false)).map((f) => [f.id, f.version_enregistrement]),
    ).toEqual([['g1', 1]]);
    expect((await source.lireJournal(10)).map((e) => [e.utilisateur, e.action])).toEqual([
      ['bruno', 'SUPPRESSION_GROUPEE'],
      ['collab_wifi', 'CREATION'],
      ['awa', 'CREATION'],
      ['proprio', 'DEMARRAGE_WIFI_LOCAL'],
    ]);
    expect(await source.lireComptes()).toEqual([]);
    expect(hote.envois).toBe(1);
  });

  it('reprend d’un compte le secret et le premier accès choisis sur un téléphone, jamais son rôle ni sa révocation', async () => {
    const source = sourceMemoire();
    await source.enregistrerCompte(awa);
    const recu = {
      ...awa,
      pin_hash_hex: 'nouveau',
      mot_de_passe_hash_hex: 'nouveau',
      premier_acces: false,
    };
    const hote = hoteScripte([
      {
        mutations: [],
        comptes_maj: [
          { ...recu, role: 'proprietaire', actif: true },
          { ...recu, id: 'inconnu' },
        ],
      },
    ]);
    const partage = new PartageWifi(source, hote, 600_000);
    await partage.basculer('proprio');
    await partage.cycleTirage();
    partage.arreterMinuterie();
    expect(await source.lireComptes()).toEqual([
      { ...awa, pin_hash_hex: 'nouveau', mot_de_passe_hash_hex: 'nouveau', premier_acces: false },
    ]);
  });

  it('refuse de partager hors de l’application de bureau', async () => {
    const partage = new PartageWifi(sourceMemoire(), {
      present: () => false,
      appeler: async () => null,
    });
    expect(await partage.basculer('proprio')).toMatch(
      /^Le serveur Wi-Fi local intégré s'exécute nativement/,
    );
    expect(partage.etat.actif).toBe(false);
  });
});
