import { createHash } from 'node:crypto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { dansTransaction } from '../../src/noyau/baseDeDonnees';
import { enregistrerFiche, supprimerFiches } from '../../src/noyau/fiches';
import { nouvelIdentifiant } from '../../src/noyau/identifiants';
import {
  CLE_ANCRE,
  dernieresEntreesJournal,
  ecrireJournal,
  empreinteSha256,
  HASH_ORIGINE,
  STORES_ECRITURE_JOURNAL,
  texteChaine,
  type EntreeJournal,
} from '../../src/noyau/journal';
import { verifierJournal } from '../../src/noyau/verificationJournal';
import { baseVierge, dansStore, rouvrirBase } from './baseDeTest';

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
    expect(entree.version_chaine).toBe(2);
    const texte = JSON.stringify([
      2,
      entree.id,
      '0'.repeat(64),
      entree.horodatage,
      'admin',
      'INITIALISATION',
      'appareil_maitre',
      'Société Été',
    ]);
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
      enregistrerFiche('dossiers_salaries', { nom_complet: 'sans identifiant' }, 'u6'),
      enregistrerFiche('paie_salaires', { nom_complet: 'sans identifiant' }, 'u7'),
    ]);
    expect(await verifierJournal()).toEqual({ intact: true, total: 8 });
  });

  it('enchaîne deux ajouts lancés ensemble dans une même transaction', async () => {
    await dansTransaction(STORES_ECRITURE_JOURNAL, 'readwrite', (t) =>
      Promise.all([ecrireJournal('u', 'A', 'c', '1', t), ecrireJournal('u', 'B', 'c', '2', t)]),
    );
    expect(await verifierJournal()).toEqual({ intact: true, total: 2 });
  });

  it('annule l’entrée et son ancre avec la transaction de l’appelant', async () => {
    await ecrireCinqEntrees();
    await expect(
      dansTransaction(STORES_ECRITURE_JOURNAL, 'readwrite', async (t) => {
        await ecrireJournal('u', 'TEST', 'c', 'annulee', t);
        throw new Error('échec de l’acte journalisé');
      }),
    ).rejects.toThrow('échec');
    expect(await verifierJournal()).toEqual({ intact: true, total: 5 });
    await ecrireJournal('u', 'TEST', 'c', 'apres');
    expect(await verifierJournal()).toEqual({ intact: true, total: 6 });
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

/** Générateur pseudo-aléatoire à graine (mulberry32) : un échec se rejoue à l'identique. */
function hasard(graine: number) {
  let etat = graine >>> 0;
  const suivant = () => {
    etat = (etat + 0x6d2b79f5) >>> 0;
    let t = etat;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const entier = (min: number, max: number) => min + Math.floor(suivant() * (max - min + 1));
  // Des « | », des guillemets et des barres obliques inverses dans chaque champ.
  const texte = () =>
    Array.from({ length: entier(1, 6) }, () => 'ab|"\\é=;x'[entier(0, 9)]).join('') + '|z';
  return { entier, texte };
}

type Hasard = ReturnType<typeof hasard>;
type Attendu = { anomalieIndex: number; entreesAttendues?: number };
const CHAMPS_VOISINS = [
  ['utilisateur', 'action'],
  ['action', 'cible'],
  ['cible', 'details'],
] as const;

/** Chaque falsification agit sur le store et rend l'anomalie que la vérification doit signaler. */
const falsifications: Record<string, (entrees: EntreeJournal[], h: Hasard) => Promise<Attendu>> = {
  'modification d’un champ': async (entrees, h) => {
    const k = h.entier(0, entrees.length - 1);
    const champ = (['horodatage', 'utilisateur', 'action', 'cible', 'details'] as const)[
      h.entier(0, 4)
    ];
    await dansStore(base, 'journal', (s) =>
      s.put({ ...entrees[k], [champ]: `${entrees[k][champ]}#` }),
    );
    return { anomalieIndex: k };
  },
  'suppression au milieu': async (entrees, h) => {
    const k = h.entier(0, entrees.length - 2);
    await dansStore(base, 'journal', (s) => s.delete(entrees[k].id));
    return { anomalieIndex: k };
  },
  'insertion naïve': async (entrees, h) => {
    const k = h.entier(0, entrees.length - 2);
    const copie = { ...entrees[k], id: 'inseree', horodatage: `${entrees[k].horodatage}~` };
    await dansStore(base, 'journal', (s) => s.put(copie));
    return { anomalieIndex: k + 1 };
  },
  'retrait des dernières entrées': async (entrees, h) => {
    const retirees = h.entier(1, entrees.length - 1);
    for (const entree of entrees.slice(-retirees))
      await dansStore(base, 'journal', (s) => s.delete(entree.id));
    return {
      anomalieIndex: entrees.length - retirees,
      entreesAttendues: entrees.length,
    };
  },
  'ajout d’une entrée correctement chaînée': async (entrees) => {
    const derniere = entrees[entrees.length - 1];
    const champs = {
      id: 'ajoutee',
      version_chaine: 2,
      hash_precedent: derniere.hash_courant,
      horodatage: `${derniere.horodatage}~`,
      utilisateur: 'intrus',
      action: 'CREATION',
      cible: 'dossiers_salaries:x',
      details: 'version=1',
    };
    const ajoutee = { ...champs, hash_courant: empreinteSha256(texteChaine(champs)) };
    await dansStore(base, 'journal', (s) => s.put(ajoutee));
    return { anomalieIndex: entrees.length };
  },
  'déplacement d’un « | » entre deux champs': async (entrees, h) => {
    const k = h.entier(0, entrees.length - 1);
    const [gauche, droite] = CHAMPS_VOISINS[h.entier(0, 2)];
    // Le dernier morceau du champ de gauche passe en tête de celui de droite.
    const coupure = entrees[k][gauche].lastIndexOf('|');
    const deplacee = {
      ...entrees[k],
      [gauche]: entrees[k][gauche].slice(0, coupure),
      [droite]: `${entrees[k][gauche].slice(coupure + 1)}|${entrees[k][droite]}`,
    };
    // L'ancien texte chaîné ne voit pas la différence : c'est la faille refermée.
    const ancien = (e: EntreeJournal) => texteChaine({ ...e, version_chaine: undefined });
    expect(ancien(deplacee)).toBe(ancien(entrees[k]));
    await dansStore(base, 'journal', (s) => s.put(deplacee));
    return { anomalieIndex: k };
  },
  'retour d’une entrée à l’ancien format': async (entrees, h) => {
    const k = h.entier(0, entrees.length - 1);
    const { version_chaine: _version, ...ancienne } = entrees[k];
    await dansStore(base, 'journal', (s) => s.put(ancienne));
    return { anomalieIndex: k };
  },
  'changement d’identifiant': async (entrees, h) => {
    const k = h.entier(0, entrees.length - 1);
    await dansStore(base, 'journal', (s) => s.delete(entrees[k].id));
    await dansStore(base, 'journal', (s) => s.put({ ...entrees[k], id: nouvelIdentifiant() }));
    return { anomalieIndex: k };
  },
};

async function journalAleatoire(h: Hasard): Promise<EntreeJournal[]> {
  const entrees: EntreeJournal[] = [];
  for (let n = h.entier(2, 7); n > 0; n--)
    entrees.push(await ecrireJournal(h.texte(), h.texte(), h.texte(), h.texte()));
  return entrees;
}

/** Journal écrit avant le format 2 : champs joints par « | », sans ancre. */
async function journalAncien(h: Hasard): Promise<void> {
  let precedent = HASH_ORIGINE;
  for (let n = 0, taille = h.entier(1, 6); n < taille; n++) {
    const champs = {
      hash_precedent: precedent,
      horodatage: new Date(Date.UTC(2025, 0, 1, 0, 0, n)).toISOString(),
      utilisateur: h.texte(),
      action: h.texte(),
      cible: h.texte(),
      details: h.texte(),
    };
    precedent = sha256Node(Object.values(champs).join('|'));
    await dansStore(base, 'journal', (s) =>
      s.put({ id: nouvelIdentifiant(), ...champs, hash_courant: precedent }),
    );
  }
}

describe('falsifications aléatoires', () => {
  const graines = Array.from({ length: 12 }, (_, n) => 1000 + n);

  describe.each(Object.keys(falsifications))('%s', (nom) => {
    it.each(graines)('est signalée (graine %i)', async (graine) => {
      const h = hasard(graine);
      const entrees = await journalAleatoire(h);
      expect(await verifierJournal()).toEqual({ intact: true, total: entrees.length });
      const attendu = await falsifications[nom](entrees, h);
      const resultat = await verifierJournal();
      expect(resultat).toMatchObject({ intact: false, ...attendu });
      expect(resultat.total).toBe((await entreesDansLOrdre()).length);
    });
  });

  it.each(graines)(
    'garde intact un journal de l’ancien format, puis prolongé (graine %i)',
    async (graine) => {
      const h = hasard(graine);
      await journalAncien(h);
      const total = (await entreesDansLOrdre()).length;
      expect(await verifierJournal()).toEqual({ intact: true, total });
      await journalAleatoire(h);
      const prolonge = (await entreesDansLOrdre()).length;
      expect(await verifierJournal()).toEqual({ intact: true, total: prolonge });
      const anciennes = (await entreesDansLOrdre()).slice(0, total);
      await dansStore(base, 'journal', (s) => s.put({ ...anciennes[0], details: 'falsifie' }));
      expect(await verifierJournal()).toMatchObject({ intact: false, anomalieIndex: 0 });
    },
  );

  it('signale la disparition de l’ancre quand des entrées du nouveau format existent', async () => {
    const entrees = await ecrireCinqEntrees();
    await dansStore(base, 'meta', (s) => s.delete(CLE_ANCRE));
    expect(await verifierJournal()).toEqual({
      intact: false,
      total: entrees.length,
      anomalieIndex: entrees.length,
    });
  });

  it('reprend l’ancre rangée dans le store du journal, puis la déplace au premier ajout', async () => {
    const entrees = await ecrireCinqEntrees();
    // Disposition des journaux écrits avant : l'ancre à côté des entrées, rien dans « meta ».
    const ancre = { total: entrees.length, dernier_hash: entrees[4].hash_courant };
    await dansStore(base, 'meta', (s) => s.delete(CLE_ANCRE));
    await dansStore(base, 'journal', (s) => s.put({ id: 'ancre_chaine', ...ancre }));
    base = await rouvrirBase();
    expect(await verifierJournal()).toEqual({ intact: true, total: 5 });
    await dansStore(base, 'journal', (s) => s.delete(entrees[4].id));
    expect(await verifierJournal()).toMatchObject({ intact: false, anomalieIndex: 4 });
    await dansStore(base, 'journal', (s) => s.put(entrees[4]));

    await ecrireJournal('u', 'TEST', 'c', 'apres');
    expect(await verifierJournal()).toEqual({ intact: true, total: 6 });
    expect(await dansStore(base, 'journal', (s) => s.get('ancre_chaine'))).toBeUndefined();
    expect(await dansStore(base, 'meta', (s) => s.get(CLE_ANCRE))).toMatchObject({
      valeur: { total: 6 },
    });
  });
});
