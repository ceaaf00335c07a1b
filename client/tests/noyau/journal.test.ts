import { createHash } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dansTransaction } from '../../src/noyau/baseDeDonnees';
import { enregistrerFiche, supprimerFiches } from '../../src/noyau/fiches';
import {
  dernieresEntreesJournal,
  ecrireJournal,
  empreinteSha256,
  HASH_ORIGINE,
  verifierJournal,
  type EntreeJournal,
} from '../../src/noyau/journal';
import { baseVierge, dansStore } from './baseDeTest';

let base: IDBDatabase;
beforeEach(async () => {
  base = await baseVierge();
});
afterEach(() => {
  vi.restoreAllMocks();
});

const sha256Node = (texte: string) => createHash('sha256').update(texte, 'utf8').digest('hex');

async function entreesDansLOrdre(): Promise<EntreeJournal[]> {
  return (await dernieresEntreesJournal(Number.MAX_SAFE_INTEGER)).reverse();
}

async function ecrireCinqEntrees(): Promise<EntreeJournal[]> {
  const entrees: EntreeJournal[] = [];
  for (let n = 0; n < 5; n++)
    entrees.push(await ecrireJournal('proprietaire', 'TEST', 'cible', `n=${n}`));
  return entrees;
}

describe('empreinteSha256', () => {
  it.each(['', 'abc', 'Chaîne SHA-256 intacte — é à ç €', '𝄞 émoji 🎉'])(
    'donne la même empreinte que le crypto de Node pour %j',
    (texte) => {
      expect(empreinteSha256(texte)).toBe(sha256Node(texte));
      expect(empreinteSha256(texte)).toMatch(/^[0-9a-f]{64}$/);
    },
  );
});

describe('écriture du journal', () => {
  it('chaîne la première entrée sur 64 zéros et hache le texte chaîné exact', async () => {
    const entree = await ecrireJournal('admin', 'INITIALISATION', 'appareil_maitre', 'Société Été');
    expect(entree.hash_precedent).toBe(HASH_ORIGINE);
    expect(HASH_ORIGINE).toBe('0'.repeat(64));
    expect(entree.horodatage).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
    expect(entree.id).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    );
    const texte = `${'0'.repeat(64)}|${entree.horodatage}|admin|INITIALISATION|appareil_maitre|Société Été`;
    expect(entree.hash_courant).toBe(sha256Node(texte));
    const suivante = await ecrireJournal('admin', 'MAJ_PARAMETRES', 'structure', 'Société Été');
    expect(suivante.hash_precedent).toBe(entree.hash_courant);
  });

  it('garde une chaîne intacte pour une rafale d’ajouts dans la même milliseconde', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(Date.parse('2026-11-28T10:15:30.123Z'));
    const entrees = await Promise.all(
      Array.from({ length: 25 }, (_, n) =>
        ecrireJournal('proprietaire', 'TEST', 'rafale', `n=${n}`),
      ),
    );
    const horodatages = entrees.map((e) => e.horodatage).sort();
    expect(new Set(horodatages).size).toBe(25);
    expect(horodatages[0]).toBe('2026-11-28T10:15:30.123Z');
    expect(horodatages[24]).toBe('2026-11-28T10:15:30.147Z');
    const precedents = new Set(entrees.map((e) => e.hash_precedent));
    expect(precedents.size).toBe(25);
    expect(await verifierJournal()).toEqual({ intact: true, total: 25 });
  });

  it('reste postérieur à la dernière entrée quand l’horloge recule', async () => {
    const now = vi.spyOn(Date, 'now').mockReturnValue(Date.parse('2026-11-28T10:00:00.000Z'));
    await ecrireJournal('proprietaire', 'TEST', 'x', 'avant');
    now.mockReturnValue(Date.parse('2026-11-27T09:00:00.000Z'));
    const apres = await ecrireJournal('proprietaire', 'TEST', 'x', 'apres');
    expect(apres.horodatage).toBe('2026-11-28T10:00:00.001Z');
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });

  it('sérialise des enregistrements, suppressions et ajouts lancés en même temps', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(Date.parse('2026-11-28T10:15:30.123Z'));
    await enregistrerFiche('dossiers_salaries', { id: 'z' }, 'u0');
    await Promise.all([
      enregistrerFiche('dossiers_salaries', { id: 'a' }, 'u1'),
      ecrireJournal('u2', 'TEST', 'x', 'seul'),
      enregistrerFiche('paie_salaires', { id: 'b' }, 'u3'),
      supprimerFiches('dossiers_salaries', ['z'], 'u4'),
      enregistrerFiche('dossiers_salaries', { id: 'c' }, 'u5'),
    ]);
    expect(await verifierJournal()).toEqual({ intact: true, total: 6 });
  });

  it('enchaîne deux ajouts lancés ensemble dans une même transaction', async () => {
    await dansTransaction('journal', 'readwrite', (t) =>
      Promise.all([ecrireJournal('u', 'A', 'c', '1', t), ecrireJournal('u', 'B', 'c', '2', t)]),
    );
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });

  it('rend les dernières entrées, la plus récente en tête', async () => {
    const entrees = await ecrireCinqEntrees();
    const dernieres = await dernieresEntreesJournal(3);
    expect(dernieres.map((e) => e.details)).toEqual(['n=4', 'n=3', 'n=2']);
    expect(dernieres[0]).toEqual(entrees[4]);
    expect(await dernieresEntreesJournal(0)).toEqual([]);
  });
});

describe('vérification du journal', () => {
  it('déclare intact un journal vide', async () => {
    expect(await verifierJournal()).toEqual({ intact: true, total: 0 });
  });

  it.each([
    ['details', { details: 'n=99' }],
    ['utilisateur', { utilisateur: 'intrus' }],
    ['action', { action: 'AUTRE' }],
    ['cible', { cible: 'ailleurs' }],
    ['hash_courant', { hash_courant: 'f'.repeat(64) }],
    ['hash_precedent', { hash_precedent: 'e'.repeat(64) }],
  ])('signale la modification de %s à l’index de l’entrée', async (_champ, modification) => {
    const entrees = await ecrireCinqEntrees();
    await dansStore(base, 'journal', (s) => s.put({ ...entrees[2], ...modification }));
    expect(await verifierJournal()).toEqual({ intact: false, total: 5, anomalieIndex: 2 });
  });

  it('signale une suppression à l’entrée qui suivait', async () => {
    const entrees = await ecrireCinqEntrees();
    await dansStore(base, 'journal', (s) => s.delete(entrees[2].id));
    expect(await verifierJournal()).toEqual({ intact: false, total: 4, anomalieIndex: 2 });
  });

  it('signale une insertion à l’entrée insérée', async () => {
    const entrees = await ecrireCinqEntrees();
    // Un horodatage prolongé se range juste après celui de l'entrée 1, avant l'entrée 2.
    const inseree = { ...entrees[1], id: 'inseree', horodatage: `${entrees[1].horodatage}~` };
    await dansStore(base, 'journal', (s) => s.put(inseree));
    const resultat = await verifierJournal();
    expect(resultat.intact).toBe(false);
    expect(resultat.total).toBe(6);
    expect(resultat).toHaveProperty('anomalieIndex', 2);
    const apres = await entreesDansLOrdre();
    expect(apres[2].id).toBe('inseree');
  });

  it('ne modifie jamais le journal', async () => {
    await ecrireCinqEntrees();
    const avant = await entreesDansLOrdre();
    await verifierJournal();
    expect(await entreesDansLOrdre()).toEqual(avant);
  });
});
