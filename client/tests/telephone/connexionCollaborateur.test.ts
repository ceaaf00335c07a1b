import { describe, expect, it } from 'vitest';
import { deriverEmpreinte } from '../../src/acces/empreinte';
import { CLE_JETON_SECONDAIRE } from '../../src/telephone/clientSecondaire';
import {
  connecterCollaborateur,
  erreurPersonnalisation,
  validerInvitation,
  type CompteAnnonce,
  type SaisieConnexion,
} from '../../src/telephone/connexionCollaborateur';
import { detecterModeSecondaire } from '../../src/telephone/detectionSecondaire';
import { libelleAppareil } from '../../src/telephone/libelleAppareil';
import type { Recuperer } from '../../src/telephone/requeteHoteWifi';
import { stockageMemoire } from '../acces/stockageMemoire';

const SEL = '00112233445566778899aabbccddeeff';

/** Appareil maître réduit à des réponses fixes par route ; `null` : réseau coupé. */
function routes(reponses: Record<string, [number, unknown] | null>) {
  const envois: { chemin: string; corps: Record<string, unknown> | null }[] = [];
  const recuperer: Recuperer = async (adresse, init = {}) => {
    const chemin = String(adresse).split('?')[0];
    envois.push({ chemin, corps: typeof init.body === 'string' ? JSON.parse(init.body) : null });
    const reponse = reponses[chemin];
    if (!reponse) throw new TypeError('Failed to fetch');
    return new Response(JSON.stringify(reponse[1]), {
      status: reponse[0],
      headers: { 'Content-Type': 'application/json' },
    });
  };
  return {
    envois,
    dependances: { recuperer, session: stockageMemoire(), appareil: 'iPhone / iPad' },
  };
}

const saisie = (autres: Partial<SaisieConnexion> = {}): SaisieConnexion => ({
  identifiant: ' Awa ',
  motDePasse: 'initial1',
  pin: '111111',
  nouveauMotDePasse: '',
  confirmationMotDePasse: '',
  nouveauPin: '',
  confirmationPin: '',
  ...autres,
});

const annonce = (autres: Partial<CompteAnnonce> = {}): CompteAnnonce => ({
  identifiant: 'awa',
  nom: 'Awa Ngoma',
  sel: SEL,
  aMotDePasse: true,
  premierAcces: false,
  code: '',
  ...autres,
});

describe('code d’invitation', () => {
  it.each([
    ['12345', null, "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire."],
    ['123456', [404, { ok: false, erreur: 'Invitation expirée.' }], 'Invitation expirée.'],
    ['123456', [404, { ok: true }], "Code d'invitation refusé par le poste principal."],
    ['123456', null, 'Impossible de joindre le poste principal sur le réseau Wi-Fi local.'],
  ] as const)('%s → refus « %s »', async (code, reponse, erreur) => {
    const { envois, dependances } = routes({
      '/api/wifi/rejoindre': reponse as [number, unknown] | null,
    });
    expect(await validerInvitation(dependances, code)).toEqual({ erreur });
    expect(envois).toHaveLength(code.length === 6 ? 1 : 0);
  });

  it.each([
    [
      true,
      'Invitation validée pour Awa Ngoma. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.',
    ],
    [false, 'Invitation validée pour Awa Ngoma. Saisissez vos identifiants.'],
  ])('premier accès %s : « %s »', async (premier, info) => {
    const { envois, dependances } = routes({
      '/api/wifi/rejoindre': [
        200,
        {
          ok: true,
          identifiant: 'awa',
          nom_complet: 'Awa Ngoma',
          sel_hex: SEL,
          a_mot_de_passe: true,
          premier_acces: premier,
        },
      ],
    });
    expect(await validerInvitation(dependances, ' 004217 ')).toEqual({
      annonce: annonce({ premierAcces: premier, code: '004217' }),
      info,
    });
    expect(envois[0].corps).toEqual({ code: '004217', device_label: 'iPhone / iPad' });
  });
});

describe('connexion du collaborateur : ordre des refus', () => {
  const personnalise = {
    nouveauMotDePasse: 'perso12',
    confirmationMotDePasse: 'perso12',
    nouveauPin: '222222',
    confirmationPin: '222222',
  };
  it.each([
    [
      'identifiant vide',
      saisie({ identifiant: '  ' }),
      null,
      'Saisissez votre identifiant collaborateur.',
    ],
    ['PIN incomplet', saisie({ pin: '12345' }), null, 'Saisissez votre code PIN à 6 chiffres.'],
    ['mot de passe vide', saisie({ motDePasse: '' }), annonce(), 'Saisissez votre mot de passe.'],
    [
      'premier accès, PIN identique',
      saisie({ ...personnalise, nouveauPin: '111111', confirmationPin: '111111' }),
      annonce({ premierAcces: true }),
      'Choisissez un PIN personnel différent du PIN initial.',
    ],
  ])('%s', async (_cas, s, connue, erreur) => {
    const { envois, dependances } = routes({});
    expect(await connecterCollaborateur(dependances, s, connue)).toMatchObject({ erreur });
    expect(envois).toEqual([]);
  });

  it.each([
    [[404, { ok: false, erreur: 'Identifiant inconnu.' }], 'Identifiant inconnu.'],
    [[404, { ok: false }], 'Compte collaborateur introuvable sur le poste principal.'],
    [
      [200, { ok: true, sel_hex: SEL, a_mot_de_passe: true, premier_acces: true }],
      'Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
    ],
    [null, 'Erreur de communication avec le poste principal sur le Wi-Fi local.'],
  ] as const)('sel demandé %j → « %s »', async (reponse, erreur) => {
    const { envois, dependances } = routes({
      '/api/wifi/salt': reponse as [number, unknown] | null,
    });
    expect(await connecterCollaborateur(dependances, saisie(), null)).toMatchObject({ erreur });
    expect(envois.map((e) => e.chemin)).toEqual(['/api/wifi/salt']);
  });

  const regles: [Partial<SaisieConnexion>, string][] = [
    [
      { nouveauMotDePasse: 'court', confirmationMotDePasse: 'court' },
      'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.',
    ],
    [
      { confirmationMotDePasse: 'autre12' },
      'La confirmation du nouveau mot de passe ne correspond pas.',
    ],
    [
      { nouveauMotDePasse: 'initial1', confirmationMotDePasse: 'initial1' },
      'Choisissez un mot de passe différent du mot de passe initial.',
    ],
    [
      { nouveauPin: '2222', confirmationPin: '2222' },
      'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.',
    ],
    [{ confirmationPin: '333333' }, 'La confirmation du nouveau PIN ne correspond pas.'],
    [
      { nouveauPin: '111111', confirmationPin: '111111' },
      'Choisissez un PIN personnel différent du PIN initial.',
    ],
    [{}, ''],
  ];
  it.each(regles)('personnalisation %j → « %s »', (changement, erreur) =>
    expect(erreurPersonnalisation(saisie({ ...personnalise, ...changement }), true)).toBe(erreur),
  );

  it('premier accès : envoie quatre empreintes, jamais les secrets, et range le jeton', async () => {
    const compte = { id: 'c-awa', identifiant: 'awa', nom_complet: 'Awa Ngoma', role: 'operateur' };
    const { envois, dependances } = routes({
      '/api/wifi/login': [200, { ok: true, token: 'jeton-1', compte, structure: {} }],
    });
    const fractions: number[] = [];
    const issue = await connecterCollaborateur(
      dependances,
      saisie(personnalise),
      annonce({ premierAcces: true, code: '004217' }),
      (f) => fractions.push(f),
    );
    expect(issue).toEqual({ ouverte: { jeton: 'jeton-1', compte, structure: {} } });
    expect(dependances.session.getItem(CLE_JETON_SECONDAIRE)).toBe('jeton-1');
    const corps = envois[0].corps!;
    const nouveauSel = String(corps.nouveau_sel_hex);
    expect(nouveauSel).toMatch(/^[0-9a-f]{32}$/);
    expect(corps).toEqual({
      identifiant: 'awa',
      pin_hash_hex: await deriverEmpreinte('111111', SEL),
      mot_de_passe_hash_hex: await deriverEmpreinte('initial1', SEL),
      code_invite: '004217',
      nouveau_sel_hex: nouveauSel,
      nouveau_pin_hash_hex: await deriverEmpreinte('222222', nouveauSel),
      nouveau_mdp_hash_hex: await deriverEmpreinte('perso12', nouveauSel),
      device_label: 'iPhone / iPad',
    });
    expect(fractions.at(-1)).toBe(1);
    expect(fractions).toEqual([...fractions].sort((a, b) => a - b));
  });

  it.each([
    [[403, { ok: false, erreur: 'Code PIN incorrect.' }], 'Code PIN incorrect.'],
    [[200, { ok: true, token: 'jeton-1' }], 'Connexion refusée par le poste principal.'],
  ] as const)('connexion refusée %j → « %s »', async (reponse, erreur) => {
    const { dependances } = routes({ '/api/wifi/login': reponse as [number, unknown] });
    const issue = await connecterCollaborateur(
      dependances,
      saisie(),
      annonce({ aMotDePasse: false }),
    );
    expect(issue).toMatchObject({ erreur });
  });
});

describe('appareil et mode de démarrage', () => {
  it.each([
    ['Mozilla/5.0 (Linux; Android 14; SM-A546B)', 'Téléphone / Tablette Android'],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', 'iPhone / iPad'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Ordinateur Windows'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', 'Ordinateur Mac'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'Navigateur collaborateur'],
  ])('%s → %s', (agent, libelle) => expect(libelleAppareil(agent)).toBe(libelle));

  const info =
    (type: string, corps: unknown, statut = 200): Recuperer =>
    async () =>
      new Response(JSON.stringify(corps), { status: statut, headers: { 'Content-Type': type } });
  const json = 'application/json; charset=utf-8';
  const principalHote = { mode_principal: true, structure_nom: 'Scierie Mokabi', revision: 4 };
  it.each([
    ['hôte de bureau, page simple', '/', true, true, info(json, principalHote), 'principal'],
    ['aperçu sans marqueur', '/', false, false, info(json, principalHote), 'principal'],
    ['marqueur, hôte maître', '/', true, false, info(json, principalHote), 'secondaire'],
    ['marqueur, page statique', '/', true, false, info('text/html', {}), 'principal'],
    ['marqueur, réponse 404', '/', true, false, info(json, {}, 404), 'principal'],
    [
      'lien d’invitation, 404',
      '/rejoindre-equipe?invite=004217',
      false,
      false,
      info(json, {}, 404),
      'secondaire',
    ],
    [
      'invite dans l’hôte de bureau',
      '/?invite=004217',
      false,
      true,
      info(json, principalHote),
      'secondaire',
    ],
    [
      'invite, pas maître',
      '/?invite=004217',
      true,
      false,
      info(json, { mode_principal: false }),
      'secondaire',
    ],
    ['marqueur, pas maître', '/', true, false, info(json, { mode_principal: false }), 'principal'],
    [
      'chemin, réseau coupé',
      '/rejoindre-equipe',
      true,
      false,
      async () => {
        throw new TypeError('x');
      },
      'secondaire',
    ],
  ] as const)('%s → %s', async (_cas, chemin, marqueur, hotePresent, recuperer, appareil) => {
    const detection = await detecterModeSecondaire({
      adresse: new URL(chemin, 'http://192.168.1.10:47820'),
      marqueur,
      hotePresent,
      recuperer,
    });
    expect(detection.appareil).toBe(appareil);
  });

  it('garde le nom de la structure et le code du lien', async () => {
    const detection = await detecterModeSecondaire({
      adresse: new URL('http://192.168.1.10:47820/rejoindre-equipe?invite=%20004217%20'),
      marqueur: true,
      hotePresent: false,
      recuperer: info(json, { ...principalHote, app_nom: 'TANDIK', app_version: '1.0.1' }),
    });
    expect(detection).toEqual({
      appareil: 'secondaire',
      info: {
        app_nom: 'TANDIK',
        app_version: '1.0.1',
        structure_nom: 'Scierie Mokabi',
        revision: 4,
        invite: '004217',
      },
    });
  });
});
