import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import { infosApplication } from '../../src/noyau/infosApplication';
import { structureParDefaut } from '../../src/noyau/structure';
import {
  chiffrerSauvegarde,
  dechiffrerSauvegarde,
  type EnveloppeSauvegarde,
  ITERATIONS_MAX,
  ITERATIONS_MIN,
  iterationsDuFichier,
  MESSAGE_ITERATIONS_REFUSEES,
  MESSAGE_SAUVEGARDE_INVALIDE,
  texteEnveloppe,
} from '../../src/sauvegarde/chiffrementSauvegarde';
import { contenuSauvegarde } from '../../src/sauvegarde/exportSauvegarde';
import { restaurerDepuisFichier } from '../../src/sauvegarde/restaurationFichier';
import { baseVierge } from '../noyau/baseDeTest';

const SCRIPT = join(import.meta.dirname, 'sauvegarde_externe.py');
const PHRASE = 'abc123';
const TABLE = 'dossiers_salaries';
const reel = { identifiant: 'awa', formation: false };

let donnees: SourceDonnees;
let dossier: string;

beforeEach(async () => {
  await baseVierge();
  donnees = sourceLocale();
  dossier = mkdtempSync(join(tmpdir(), 'tandik-sauvegarde-'));
  await donnees.enregistrerFiche(TABLE, { nom_complet: 'Aline Mabiala' }, reel);
  await donnees.enregistrerFiche(TABLE, { nom_complet: 'Essai' }, { ...reel, formation: true });
  await donnees.enregistrerFiche('conges_absences', { motif: 'Congé annuel' }, reel);
});

const python = (...args: string[]) => execFileSync('python3', [SCRIPT, ...args]);

/** Tout ce qu'une restauration refusée ne doit pas toucher. */
async function etatDesDonnees() {
  return {
    tables: await donnees.lireToutesLesTables(),
    structure: await donnees.lireStructure(),
    journal: await donnees.lireJournal(1000),
  };
}

describe('sauvegarde chiffrée lue et écrite hors du client', () => {
  it('un fichier écrit ici se déchiffre avec cryptography en son contenu exact', async () => {
    const structure = { ...structureParDefaut(), nomOrganisme: 'Scierie Mokabi' };
    const contenu = await contenuSauvegarde(donnees, structure);
    const texte = texteEnveloppe(await chiffrerSauvegarde(contenu, PHRASE));
    expect(texte).toMatch(/^\{\n {2}"version": 1,\n {2}"algorithme": "AES-256-GCM",\n/);
    expect(texte).toMatch(/\n {2}"sel": \[\n {4}\d+,\n {4}\d+,/);
    const chemin = join(dossier, 'export.tandik.json');
    writeFileSync(chemin, texte);

    const clair = python('dechiffrer', chemin, PHRASE).toString('utf8');
    expect(clair).toBe(JSON.stringify(contenu));
    const relu = JSON.parse(clair) as Record<string, unknown>;
    expect(relu).toMatchObject({ application: infosApplication.identifiantPaquet, structure });
    expect(relu.exporte_le).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    expect((relu[TABLE] as unknown[]).length).toBe(2);
  });

  it('un fichier écrit par cryptography, même sans « iterations », se restaure', async () => {
    const clair = join(dossier, 'clair.json');
    const fiche = { id: 'f-ext', nom_complet: 'Bruno Okemba', version_enregistrement: 4 };
    writeFileSync(
      clair,
      JSON.stringify({ dossiers_salaries: [fiche], structure: { nomOrganisme: 'Boulangerie' } }),
    );
    const enveloppe = JSON.parse(
      python('chiffrer', clair, PHRASE).toString('utf8'),
    ) as Partial<EnveloppeSauvegarde>;
    delete enveloppe.iterations;

    const resultat = await restaurerDepuisFichier(
      JSON.stringify(enveloppe),
      PHRASE,
      donnees,
      'awa',
    );
    expect(resultat.message).toBe('Sauvegarde restaurée\u00a0: 1 module(s), 1 fiche(s).');
    expect(resultat.structure).toEqual({ ...structureParDefaut(), nomOrganisme: 'Boulangerie' });
    const tables = await donnees.lireToutesLesTables();
    expect(tables[TABLE]).toEqual([fiche]);
    expect(tables.conges_absences).toHaveLength(1);
    expect((await donnees.lireJournal(1))[0]).toMatchObject({
      utilisateur: 'awa',
      action: 'RESTAURATION_SAUVEGARDE',
      details: 'tables=1;lignes=1',
    });
  });
});

describe('restauration refusée', () => {
  const ITERATIONS_RAPIDES = ITERATIONS_MIN;
  const alterer = (cle: 'sel' | 'iv' | 'donnees') => (e: EnveloppeSauvegarde) => {
    const octets = [...e[cle]];
    octets[5] = (octets[5] + 1) % 256;
    return texteEnveloppe({ ...e, [cle]: octets });
  };
  it.each<[string, (e: EnveloppeSauvegarde) => string, string]>([
    ['une autre phrase secrète', (e) => texteEnveloppe(e), 'abc124'],
    ['un octet de « donnees » changé', alterer('donnees'), PHRASE],
    ['un octet de « iv » changé', alterer('iv'), PHRASE],
    ['un octet de « sel » changé', alterer('sel'), PHRASE],
    [
      'un octet hors de 0–255',
      (e) => texteEnveloppe({ ...e, iv: [...e.iv.slice(1), 256] }),
      PHRASE,
    ],
    ['un fichier qui n’est pas du JSON', () => 'pas du JSON', PHRASE],
  ])('%s : message unique et rien de touché', async (_cas, fichier, phrase) => {
    const contenu = { [TABLE]: [], structure: { nomOrganisme: 'Autre' } };
    const enveloppe = await chiffrerSauvegarde(contenu, PHRASE, ITERATIONS_RAPIDES);
    const avant = await etatDesDonnees();
    await expect(
      restaurerDepuisFichier(fichier(enveloppe), phrase, donnees, 'awa'),
    ).rejects.toThrow(MESSAGE_SAUVEGARDE_INVALIDE);
    expect(await etatDesDonnees()).toEqual(avant);
  });

  it('la même phrase de six caractères rouvre le fichier, sel et IV neufs à chaque fois', async () => {
    const contenu = { [TABLE]: [{ id: 'a' }] };
    const premiere = await chiffrerSauvegarde(contenu, PHRASE, ITERATIONS_MIN);
    const seconde = await chiffrerSauvegarde(contenu, PHRASE, ITERATIONS_MIN);
    expect(premiere.sel).not.toEqual(seconde.sel);
    expect(premiere.iv).not.toEqual(seconde.iv);
    expect(premiere.donnees).not.toEqual(seconde.donnees);
    expect(premiere.iterations).toBe(ITERATIONS_MIN);
    expect(premiere.sel).toHaveLength(16);
    expect(premiere.iv).toHaveLength(12);
    expect(await dechiffrerSauvegarde(seconde, PHRASE)).toEqual(contenu);
  });
});

describe('nombre d’itérations lu dans le fichier', () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it.each<[unknown, number]>([
    [undefined, 600_000],
    [0, 600_000],
    [ITERATIONS_MIN, ITERATIONS_MIN],
    [ITERATIONS_MAX, ITERATIONS_MAX],
  ])('%s itérations : accepté, dérivé avec %i', (lu, attendu) => {
    expect(iterationsDuFichier(lu)).toBe(attendu);
  });

  it.each<[string, unknown]>([
    ['un milliard', 1e9],
    ['une de plus que le maximum', ITERATIONS_MAX + 1],
    ['une de moins que le minimum', ITERATIONS_MIN - 1],
    ['négatif', -600_000],
    ['décimal', 600_000.5],
    ['écrit en texte', '600000'],
  ])('%s : refusé avant toute dérivation, rien de touché', async (_cas, iterations) => {
    const enveloppe = await chiffrerSauvegarde({ [TABLE]: [] }, PHRASE, ITERATIONS_MIN);
    const avant = await etatDesDonnees();
    const derivation = vi.spyOn(crypto.subtle, 'deriveKey');
    await expect(
      restaurerDepuisFichier(JSON.stringify({ ...enveloppe, iterations }), PHRASE, donnees, 'awa'),
    ).rejects.toThrow(MESSAGE_ITERATIONS_REFUSEES);
    expect(derivation).not.toHaveBeenCalled();
    expect(await etatDesDonnees()).toEqual(avant);
  });
});

describe('restauration annulée', () => {
  afterEach(() => {
    vi.restoreAllMocks();
  });

  it('« Annuler » pendant le calcul de la clé : rien n’est écrit, même une fois la clé prête', async () => {
    const enveloppe = await chiffrerSauvegarde(
      { [TABLE]: [{ id: 'remplacante' }], structure: { nomOrganisme: 'Autre' } },
      PHRASE,
      ITERATIONS_MIN,
    );
    const avant = await etatDesDonnees();
    const annulation = new AbortController();
    const surEcriture = vi.fn();
    const deriveKey = crypto.subtle.deriveKey.bind(crypto.subtle);
    vi.spyOn(crypto.subtle, 'deriveKey').mockImplementation((...args) => {
      annulation.abort();
      return deriveKey(...args);
    });
    await expect(
      restaurerDepuisFichier(texteEnveloppe(enveloppe), PHRASE, donnees, 'awa', {
        signal: annulation.signal,
        surEcriture,
      }),
    ).rejects.toThrow();
    expect(surEcriture).not.toHaveBeenCalled();
    expect(await etatDesDonnees()).toEqual(avant);
  });
});
