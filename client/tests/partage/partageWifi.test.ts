import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Compte } from '../../src/noyau/compte';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import { PartageWifi } from '../../src/partage/partageWifi';
import { sourceMemoire } from '../donnees/sourceMemoire';
import { lancerPilote, type HotePilote } from './hotePilote';

const TABLE = 'dossiers_salaries';
const compte = (id: string, role: string, modif: Partial<Compte> = {}): Compte => ({
  id,
  identifiant: id,
  nom_affiche: id,
  nom_complet: `Nom ${id}`,
  role,
  sel_hex: '0'.repeat(32),
  pin_hash_hex: `${id}-pin`,
  mot_de_passe_hash_hex: `${id}-mdp`,
  actif: true,
  premier_acces: false,
  cree_le: '2026-12-01T08:00:00.000Z',
  ...modif,
});

let hote: HotePilote;
let source: SourceDonnees;
let partage: PartageWifi;

const nombre = (nom: string) => hote.appels.filter((a) => a === nom).length;
const pause = (ms: number) => new Promise((ok) => setTimeout(ok, ms));

async function requete(chemin: string, corps: unknown, jeton?: string) {
  const reponse = await fetch(`http://127.0.0.1:${partage.etat.port}${chemin}`, {
    method: 'POST',
    headers: {
      'Content-Type': 'application/json',
      ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}),
    },
    body: JSON.stringify(corps),
  });
  return { statut: reponse.status, corps: (await reponse.json()) as Record<string, unknown> };
}

beforeEach(async () => {
  hote = lancerPilote();
  source = sourceMemoire();
  await source.initialiserProprietaire(compte('proprio', 'proprietaire'), {
    ...(await source.lireStructure()),
  });
  await source.enregistrerCompte(compte('awa', 'operateur'));
  // Une longue période : les cycles de ces tests sont lancés à la main.
  partage = new PartageWifi(source, hote, 600_000);
});
afterEach(async () => {
  partage.arreterMinuterie();
  await hote.arreter();
});

describe('partage Wi-Fi du poste principal, le pilote tenant lieu d’hôte', () => {
  it('démarre, applique la modification d’un téléphone sous le nom de son auteur, puis s’arrête', async () => {
    const message = await partage.basculer('proprio');
    expect(partage.etat.actif).toBe(true);
    expect(message).toBe(
      `Partage Wi-Fi local actif sur ${partage.etat.url_base}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`,
    );
    expect(partage.adresseBase()).toBe(partage.etat.url_base);

    const connexion = await requete('/api/wifi/login', {
      identifiant: 'awa',
      pin_hash_hex: 'awa-pin',
      mot_de_passe_hash_hex: 'awa-mdp',
      device_label: 'Téléphone de Awa',
    });
    expect(connexion.statut).toBe(200);
    const jeton = String(connexion.corps.token);
    const modification = {
      op_uuid: 'op-tel-1',
      type: 'upsert',
      table: TABLE,
      record: { id: 'f-tel', op_uuid: 'op-tel-1', nom_complet: 'Créée au téléphone' },
    };
    expect((await requete('/api/wifi/mutate', modification, jeton)).statut).toBe(200);

    await partage.cycleTirage();
    expect(await source.lireFiches(TABLE, false)).toEqual([
      expect.objectContaining({
        id: 'f-tel',
        nom_complet: 'Créée au téléphone',
        version_enregistrement: 1,
      }),
    ]);
    expect((await source.lireJournal(1))[0]).toMatchObject({
      utilisateur: 'awa',
      action: 'CREATION',
    });
    expect(partage.etat.sessions.map((s) => s.identifiant)).toEqual(['awa']);
    expect(nombre('maj_snapshot_wifi')).toBe(1);

    expect(await partage.revoquerAppareil(jeton, 'awa (Téléphone de Awa)', 'proprio')).toBe(
      'Appareil « awa (Téléphone de Awa) » déconnecté et révoqué immédiatement.',
    );
    expect(partage.etat.sessions).toEqual([]);
    expect(
      (await requete('/api/wifi/mutate', { ...modification, op_uuid: 'op-tel-2' }, jeton)).statut,
    ).toBe(401);

    expect(await partage.basculer('proprio')).toBe(
      'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.',
    );
    expect(partage.etat).toMatchObject({ actif: false, url_base: '', sessions: [] });
    expect((await source.lireJournal(3)).map((e) => e.action)).toEqual([
      'ARRET_WIFI_LOCAL',
      'REVOCATION_APPAREIL_WIFI',
      'CREATION',
    ]);
  });

  it('ne renvoie la copie des données que si quelque chose a changé depuis le dernier envoi', async () => {
    await partage.basculer('proprio');
    await partage.cycleTirage();
    await partage.cycleTirage();
    expect([nombre('tirer_mutations_wifi'), nombre('maj_snapshot_wifi')]).toEqual([2, 0]);

    // Une écriture sur le poste principal lance d'elle-même un cycle qui renvoie la copie.
    await partage.donnees.enregistrerFiche(
      TABLE,
      { nom_complet: 'Locale' },
      { identifiant: 'proprio', formation: false },
    );
    await pause(300);
    expect(nombre('maj_snapshot_wifi')).toBe(1);
    await partage.cycleTirage();
    expect(nombre('maj_snapshot_wifi')).toBe(1);
  });

  it('un téléphone lit la fiche enregistrée puis supprimée sur le poste principal', async () => {
    await partage.basculer('proprio');
    const jeton = String(
      (
        await requete('/api/wifi/login', {
          identifiant: 'awa',
          pin_hash_hex: 'awa-pin',
          mot_de_passe_hash_hex: 'awa-mdp',
          device_label: 'Téléphone de Awa',
        })
      ).corps.token,
    );
    const lireTable = async () => {
      const reponse = await fetch(`http://127.0.0.1:${partage.etat.port}/api/wifi/snapshot`, {
        headers: { Authorization: `Bearer ${jeton}` },
      });
      return ((await reponse.json()) as { tables: Record<string, unknown[]> }).tables[TABLE];
    };
    const proprio = { identifiant: 'proprio', formation: false };

    const { fiche } = await partage.donnees.enregistrerFiche(TABLE, { nom_complet: 'A' }, proprio);
    await partage.cycleTirage();
    expect(await lireTable()).toEqual([fiche]);

    await partage.donnees.supprimerFiches(TABLE, [fiche!.id], proprio);
    await partage.cycleTirage();
    expect(await lireTable()).toEqual([]);
  });

  it('laisse tomber un cycle demandé pendant qu’un autre tourne', async () => {
    await partage.basculer('proprio');
    await Promise.all([partage.cycleTirage(), partage.cycleTirage(), partage.cycleTirage()]);
    expect(nombre('tirer_mutations_wifi')).toBe(1);
    await partage.cycleTirage();
    expect(nombre('tirer_mutations_wifi')).toBe(2);
  });
});
