import { pbkdf2Sync } from 'node:crypto';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  basculerActivationCompte,
  creerCollaborateur,
  validerCodeInvitation,
  type FormulaireCollaborateur,
} from '../../src/acces/collaborateurs';
import {
  ajouterInvitation,
  creerInvitation,
  messageInvitation,
  verifierInvitation,
} from '../../src/acces/invitation';
import type { Invitation } from '../../src/noyau/invitationStockee';
import { sourceMemoire } from '../donnees/sourceMemoire';
import { simulerPageHorsContexteSecurise } from './horsContexteSecurise';

const T0 = Date.parse('2026-12-13T10:00:00.000Z');
const awa = { id: 'c-awa', identifiant: 'awa', nom_complet: 'Awa Ngoma', telephone_whatsapp: '' };
const invitation = (statut: Invitation['statut'] = 'active'): Invitation => ({
  ...creerInvitation(awa, 'http://192.168.1.20:47820/', T0),
  statut,
});

describe('invitation de 15 minutes', () => {
  it('tire un code de six chiffres et bâtit le lien sur l’adresse de base sans « / » final', () => {
    const i = creerInvitation(awa, 'http://192.168.1.20:47820//', T0);
    expect(i.code).toMatch(/^\d{6}$/);
    expect(i.lien_local).toBe(`http://192.168.1.20:47820/rejoindre-equipe?invite=${i.code}`);
    expect(i).toMatchObject({
      cree_le: '2026-12-13T10:00:00.000Z',
      expire_le: '2026-12-13T10:15:00.000Z',
      expire_le_ms: T0 + 900_000,
      statut: 'active',
    });
  });

  it.each([
    [
      'annulée',
      invitation('annulee'),
      (i: Invitation) => i.code,
      T0,
      'Cette invitation a été annulée.',
    ],
    [
      'déjà utilisée',
      invitation('consommee'),
      (i: Invitation) => i.code,
      T0,
      'Cette invitation a déjà été utilisée.',
    ],
    [
      'expirée d’une seconde',
      invitation(),
      (i: Invitation) => i.code,
      T0 + 901_000,
      'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
    ],
    [
      'code faux',
      invitation(),
      (i: Invitation) => (i.code === '000000' ? '000001' : '000000'),
      T0,
      "Code d'invitation incorrect.",
    ],
  ])('refuse une invitation %s', (_cas, i, code, instant, raison) => {
    expect(verifierInvitation(i, code(i), instant)).toEqual({ valide: false, raison });
  });

  it('accepte le bon code, espaces autour, jusqu’à la dernière milliseconde', () => {
    const i = invitation();
    expect(verifierInvitation(i, ` ${i.code} `, T0 + 900_000)).toEqual({ valide: true });
  });

  it('garde les 30 plus récentes, la nouvelle devant', () => {
    let liste: Invitation[] = [];
    for (let n = 0; n < 31; n++)
      liste = ajouterInvitation(liste, { ...invitation(), code: String(n) });
    expect(liste).toHaveLength(30);
    expect(liste[0]?.code).toBe('30');
    expect(liste.map((i) => i.code)).not.toContain('0');
  });

  it('nomme le réseau par défaut quand le nom Wi-Fi est vide', () => {
    const lignes = messageInvitation(
      'TANDIK Rodarev OD Aze',
      invitation(),
      '  ',
      'Awa Ngoma',
    ).split('\n');
    expect(lignes).toHaveLength(18);
    expect(lignes[7]).toBe(
      "Connectez votre appareil au réseau Wi-Fi de l'équipe. Le poste principal doit être allumé et le partage local actif.",
    );
    expect(lignes[17]).toBe('Si votre invitation a expiré, demandez-en une nouvelle à Awa Ngoma.');
  });
});

const formulaire = (modif: Partial<FormulaireCollaborateur> = {}): FormulaireCollaborateur => ({
  nomComplet: 'Awa Ngoma',
  identifiant: 'Awa',
  motDePasse: 'secret1',
  pin: '123456',
  role: 'operateur',
  telephone: ' +242 06 000 00 00 ',
  ...modif,
});
const REFUS_SAISIE =
  "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.";

describe('collaborateurs', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it.each([
    ['mot de passe de 5 caractères', { motDePasse: '12345' }],
    ['PIN de 5 chiffres', { pin: '12345' }],
    ['nom vide', { nomComplet: '  ' }],
  ])('refuse la création : %s', async (_cas, modif) => {
    const donnees = sourceMemoire();
    expect(await creerCollaborateur(donnees, formulaire(modif), 'proprio', 'http://x')).toEqual({
      ok: false,
      message: REFUS_SAISIE,
    });
    expect(await donnees.lireComptes()).toEqual([]);
  });

  it('crée le compte en minuscules avec son invitation, refuse le doublon, puis valide le code une fois', async () => {
    const donnees = sourceMemoire();
    const cree = await creerCollaborateur(
      donnees,
      formulaire(),
      'proprio',
      'http://127.0.0.1:5173',
    );
    if (!cree.ok || !cree.invitation) throw new Error(cree.message);
    const [compte] = await donnees.lireComptes();
    expect(compte).toMatchObject({
      identifiant: 'awa',
      role: 'operateur',
      actif: true,
      premier_acces: true,
      telephone_whatsapp: '+242 06 000 00 00',
    });
    expect(compte?.pin_hash_hex).toMatch(/^[0-9a-f]{64}$/);
    expect(compte?.mot_de_passe_hash_hex).not.toBe(compte?.pin_hash_hex);
    expect(await donnees.lireInvitations()).toEqual([cree.invitation]);

    const doublon = await creerCollaborateur(
      donnees,
      formulaire({ identifiant: 'awa' }),
      'proprio',
      '',
    );
    expect(doublon.message).toBe('Cet identifiant existe déjà sur cet appareil.');

    const code = cree.invitation.code;
    expect((await validerCodeInvitation(donnees, code)).message).toBe(
      `Invitation ${code} vérifiée et validée pour Awa Ngoma (awa). Ce collaborateur peut se connecter.`,
    );
    expect((await validerCodeInvitation(donnees, code)).message).toBe(
      'Cette invitation a déjà été utilisée.',
    );
    expect((await donnees.lireJournal(10)).map((e) => [e.utilisateur, e.action, e.cible])).toEqual([
      ['awa', 'INVITATION_VALIDEE', code],
      ['proprio', 'AJOUT_COLLABORATEUR', 'awa'],
    ]);
  });

  it('crée le compte sur une page hors contexte sécurisé, avec les empreintes de Node', async () => {
    simulerPageHorsContexteSecurise();
    const donnees = sourceMemoire();
    expect((await creerCollaborateur(donnees, formulaire(), 'proprio', '')).ok).toBe(true);
    const [compte] = await donnees.lireComptes();
    const reference = (secret: string) =>
      pbkdf2Sync(secret, Buffer.from(compte!.sel_hex, 'hex'), 600_000, 32, 'sha256').toString(
        'hex',
      );
    expect(compte).toMatchObject({
      id: expect.stringMatching(
        /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
      ),
      pin_hash_hex: reference(formulaire().pin),
      mot_de_passe_hash_hex: reference(formulaire().motDePasse),
    });
  });

  it('révoque puis réactive un collaborateur, jamais le Propriétaire', async () => {
    const donnees = sourceMemoire();
    await creerCollaborateur(donnees, formulaire(), 'proprio', '');
    const [compte] = await donnees.lireComptes();
    await basculerActivationCompte(donnees, compte!, 'proprio');
    const [revoque] = await donnees.lireComptes();
    expect(revoque?.actif).toBe(false);
    expect((await basculerActivationCompte(donnees, revoque!, 'proprio')).message).toBe(
      'Compte awa réactivé.',
    );
    expect((await donnees.lireJournal(2)).map((e) => e.action)).toEqual([
      'REACTIVATION_COLLAB',
      'REVOCATION_COLLAB',
    ]);
    const proprietaire = { ...compte!, id: 'p', role: 'proprietaire' };
    expect((await basculerActivationCompte(donnees, proprietaire, 'proprio')).ok).toBe(false);
  });

  it('refuse un code inconnu ou mal formé', async () => {
    const donnees = sourceMemoire();
    expect((await validerCodeInvitation(donnees, '12a')).message).toBe(
      "Saisissez le code d'invitation à 6 chiffres.",
    );
    expect((await validerCodeInvitation(donnees, '123456')).message).toBe(
      "Aucun code d'invitation correspondant trouvé sur ce poste principal.",
    );
  });
});
