import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  basculerActivationCompte,
  creerCollaborateur,
  validerCodeInvitation,
  type ResultatEquipe,
} from '../../src/acces/collaborateurs';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import { baseVierge } from '../noyau/baseDeTest';

const FORMULAIRE = {
  nomComplet: 'Awa Ngoma',
  identifiant: 'Awa',
  motDePasse: 'secret1',
  pin: '123456',
  role: 'operateur',
  telephone: '',
};

let donnees: SourceDonnees;

beforeEach(async () => {
  await baseVierge();
  donnees = sourceLocale();
  await donnees.journaliser('proprio', 'INITIALISATION', 'appareil_maitre', 'Scierie');
});

afterEach(() => {
  vi.restoreAllMocks();
});

const creer = () => creerCollaborateur(donnees, FORMULAIRE, 'proprio', 'http://127.0.0.1');

async function etat() {
  return {
    comptes: await donnees.lireComptes(),
    invitations: await donnees.lireInvitations(),
    journal: await donnees.lireJournal(100),
  };
}

/** Prépare l'état de départ et rend l'acte à tenter. */
const CAS: [string, () => Promise<() => Promise<ResultatEquipe>>][] = [
  ['ajout d’un collaborateur', async () => creer],
  [
    'validation d’un code',
    async () => {
      const cree = await creer();
      const code = cree.ok ? (cree.invitation?.code ?? '') : '';
      return () => validerCodeInvitation(donnees, code);
    },
  ],
  [
    'révocation',
    async () => {
      await creer();
      const [compte] = await donnees.lireComptes();
      return () => basculerActivationCompte(donnees, compte!, 'proprio');
    },
  ],
];

describe('acte de l’équipe et son entrée du journal', () => {
  it.each(CAS)(
    '%s : un échec en cours de route ne laisse rien, un nouvel essai réussit',
    async (_cas, preparer) => {
      const acte = await preparer();
      const avant = await etat();
      // L'identifiant d'une entrée existante fait échouer l'ajout au journal, après le compte
      // et les invitations.
      const [premiere] = avant.journal.slice(-1);
      vi.spyOn(crypto, 'randomUUID').mockReturnValue(
        premiere!.id as ReturnType<typeof crypto.randomUUID>,
      );
      await expect(acte()).rejects.toThrow();
      expect(await etat()).toEqual(avant);

      vi.restoreAllMocks();
      expect((await acte()).ok).toBe(true);
      expect((await donnees.lireJournal(100)).length).toBe(avant.journal.length + 1);
      expect(await donnees.verifierJournal()).toMatchObject({ intact: true });
    },
  );
});
