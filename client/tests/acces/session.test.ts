import { pbkdf2Sync } from 'node:crypto';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Compte } from '../../src/noyau/compte';
import {
  CLE_SESSION,
  creerProprietaire,
  demarrerAcces,
  deverrouillerSession,
  lireEtatAcces,
  RAISON_DEMARRAGE,
  RAISON_MANUELLE,
  verrouillerSession,
} from '../../src/acces/session';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import { deriverEmpreinte, genererSelHex } from '../../src/acces/empreinte';
import { dernieresEntreesJournal } from '../../src/noyau/journal';
import { lireStructure, structureParDefaut } from '../../src/noyau/structure';
import { baseVierge, dansStore } from '../noyau/baseDeTest';
import { stockageMemoire } from './stockageMemoire';

const donnees = sourceLocale();
let base: IDBDatabase;
beforeEach(async () => {
  base = await baseVierge();
  globalThis.sessionStorage = stockageMemoire();
});

async function ajouterCollaborateur(identifiant: string, pin: string, actif: boolean) {
  const sel_hex = genererSelHex();
  const compte: Compte = {
    id: `collab-${identifiant}`,
    identifiant,
    nom_affiche: identifiant,
    nom_complet: identifiant,
    role: 'operateur',
    sel_hex,
    pin_hash_hex: await deriverEmpreinte(pin, sel_hex),
    actif,
    cree_le: new Date().toISOString(),
  };
  await dansStore(base, 'comptes', (m) => m.put(compte));
}

describe('création du Propriétaire', () => {
  it('écrit le compte, la structure et une seule entrée INITIALISATION, puis ouvre la session', async () => {
    await demarrerAcces(donnees);
    expect(lireEtatAcces().compteCourant).toBeNull();

    const structure = { ...structureParDefaut(), nomOrganisme: 'Scierie Mokabi' };
    await creerProprietaire(donnees, 'Proprio', '482913', structure);

    const etat = lireEtatAcces();
    const compte = etat.compteCourant as Compte;
    expect(etat.verrouille).toBe(false);
    expect(compte).toMatchObject({
      identifiant: 'Proprio',
      nom_affiche: 'Proprio',
      nom_complet: 'Proprio',
      role: 'proprietaire',
      actif: true,
    });
    expect(compte.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    const attendu = pbkdf2Sync('482913', Buffer.from(compte.sel_hex, 'hex'), 600_000, 32, 'sha256');
    expect(compte.pin_hash_hex).toBe(attendu.toString('hex'));
    expect(compte).not.toHaveProperty('premier_acces');
    expect(sessionStorage.getItem(CLE_SESSION)).toBe(compte.id);

    expect((await lireStructure()).nomOrganisme).toBe('Scierie Mokabi');
    const journal = await dernieresEntreesJournal(10);
    expect(journal).toHaveLength(1);
    expect(journal[0]).toMatchObject({
      utilisateur: 'Proprio',
      action: 'INITIALISATION',
      cible: 'appareil_maitre',
      details: 'Scierie Mokabi',
    });
  });

  it('prend le nom du signataire comme nom complet quand il est donné', async () => {
    await creerProprietaire(donnees, 'p', '111111', {
      ...structureParDefaut(),
      signataireNom: 'Awa Ngoma',
    });
    expect(lireEtatAcces().compteCourant?.nom_complet).toBe('Awa Ngoma');
  });
});

describe('démarrage et déverrouillage', () => {
  beforeEach(async () => {
    await creerProprietaire(donnees, 'proprio', '482913', structureParDefaut());
    await ajouterCollaborateur('parti', '333333', false);
  });

  it('rouvre la session du marqueur, sinon verrouille sur le premier compte', async () => {
    await demarrerAcces(donnees);
    expect(lireEtatAcces()).toMatchObject({ verrouille: false, raisonVerrouillage: '' });

    sessionStorage.clear();
    await demarrerAcces(donnees);
    const etat = lireEtatAcces();
    expect(etat.verrouille).toBe(true);
    expect(etat.raisonVerrouillage).toBe(RAISON_DEMARRAGE);
    expect(etat.compteCourant?.id).toBe(etat.comptes[0].id);
  });

  it("traite le marqueur d'un compte révoqué comme absent", async () => {
    sessionStorage.setItem(CLE_SESSION, 'collab-parti');
    await demarrerAcces(donnees);
    expect(lireEtatAcces().verrouille).toBe(true);
  });

  it.each([
    ['  ', '482913', 'Sélectionnez ou saisissez votre identifiant.'],
    ['proprio', '4829', 'Saisissez votre code PIN personnel à 6 chiffres.'],
    ['proprio', '48291a', 'Saisissez votre code PIN personnel à 6 chiffres.'],
    ['inconnu', '482913', 'Identifiant introuvable sur cet appareil.'],
    ['PARTI', '333333', 'Ce compte a été révoqué par le Propriétaire.'],
    ['proprio', '000000', 'Code PIN incorrect. Veuillez réessayer.'],
  ])('« %s » / « %s » → %s', async (identifiant, pin, message) => {
    verrouillerSession(donnees, RAISON_MANUELLE);
    await demarrerAcces(donnees);
    expect(await deverrouillerSession(donnees, identifiant, pin)).toBe(message);
    expect(lireEtatAcces().verrouille).toBe(true);
    expect(sessionStorage.getItem(CLE_SESSION)).toBeNull();
  });

  it('trouve le compte quelle que soit la casse, puis le verrouillage retire le marqueur', async () => {
    verrouillerSession(donnees, RAISON_MANUELLE);
    await demarrerAcces(donnees);
    const resultat = await deverrouillerSession(donnees, '  PROPRIO ', '482913');
    expect(typeof resultat).toBe('object');
    expect(lireEtatAcces()).toMatchObject({ verrouille: false, raisonVerrouillage: '' });
    expect(sessionStorage.getItem(CLE_SESSION)).toBe((resultat as Compte).id);

    verrouillerSession(donnees, RAISON_MANUELLE);
    expect(lireEtatAcces()).toMatchObject({
      verrouille: true,
      raisonVerrouillage: RAISON_MANUELLE,
    });
    expect(lireEtatAcces().compteCourant?.identifiant).toBe('proprio');
    expect(sessionStorage.getItem(CLE_SESSION)).toBeNull();
  });

  it('reconnaît un compte ajouté à la base après le démarrage', async () => {
    verrouillerSession(donnees, RAISON_MANUELLE);
    await demarrerAcces(donnees);
    await ajouterCollaborateur('nouvelle', '777777', true);
    const resultat = await deverrouillerSession(donnees, 'Nouvelle', '777777');
    expect((resultat as Compte).identifiant).toBe('nouvelle');
    expect(lireEtatAcces().comptes.map((c) => c.identifiant)).toContain('nouvelle');
  });
});
