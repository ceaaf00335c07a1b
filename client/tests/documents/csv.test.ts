// Export relu par le module csv de Python ; import de fichiers écrits comme un tableur français.
import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import { decouperLigneCsv, lireLignesCsv } from '../../src/documents/decoupageCsv';
import { texteCsv } from '../../src/documents/exportCsv';
import {
  ecrirePlanImport,
  MESSAGE_IMPORT_ILLISIBLE,
  MESSAGE_IMPORT_REFUSE,
  MESSAGE_IMPORT_VIDE,
  preparerImport,
  type EcritureImport,
} from '../../src/documents/importCsv';
import type { DefinitionModule } from '../../src/noyau/definitions';
import { droitsDuRole } from '../../src/acces/roles';
import { TAILLE_LOT_ECRITURE } from '../../src/noyau/lotFiches';
import { exemplesDe, moduleParId } from '../espace/fichesDeTest';

const module1 = moduleParId('module1');
const module4 = moduleParId('module4');

/** Lignes lues par Python avec le dialecte point-virgule, BOM constaté puis retiré. */
function lirePython(octets: Buffer): string[][] {
  const script = `
import csv, io, json, sys
brut = sys.stdin.buffer.read()
assert brut.startswith(b'\\xef\\xbb\\xbf'), 'BOM absent'
texte = brut.decode('utf-8-sig')
print(json.dumps(list(csv.reader(io.StringIO(texte, newline=''), delimiter=';'))))
`;
  return JSON.parse(execFileSync('python3', ['-c', script], { input: octets, encoding: 'utf8' }));
}

describe('export CSV', () => {
  it('relu par Python : accents, points-virgules, guillemets et sauts de ligne intacts', () => {
    const fiche = {
      ...exemplesDe('module1')[0],
      nom_complet: 'Éloïse « N’Goma » ; "Zoé"',
      observations: 'Ligne 1\r\nLigne 2\nfin',
      montant_verse: 150000.5,
    };
    const texte = texteCsv(module1, [fiche]);
    expect(texte.startsWith('\uFEFF')).toBe(true);
    expect(texte.endsWith('\r\n')).toBe(false);
    const lignes = lirePython(Buffer.from(texte, 'utf8'));
    expect(lignes[0]).toEqual(module1.champs.map((c) => c.libelle));
    const valeurs = Object.fromEntries(module1.champs.map((c, i) => [c.cle, lignes[1][i]]));
    expect(valeurs.nom_complet).toBe(fiche.nom_complet);
    expect(valeurs.observations).toBe(fiche.observations);
    expect(valeurs.montant_verse).toBe('150000,5');
    expect(valeurs.date_embauche).toBe(exemplesDe('module1')[0].date_embauche);
  });

  it.each([
    ['=LIEN_HYPERTEXTE("http://x";"y")', true],
    ['@SOMME(A1)', true],
    ["+CMD|' /C calc'!A0", true],
    ['-2+3*ABS(1)', true],
    ["'=déjà protégé", true],
    ['\tdébut tabulé', true],
    ['+242 06 512 40 17', false],
    ['-5000', false],
    ['Chef = responsable', false],
    ["l'apostrophe", false],
  ])(
    '« %s » : formule neutralisée pour le tableur (%s), relue intacte',
    async (valeur, protegee) => {
      const texte = texteCsv(module1, [{ ...exemplesDe('module1')[0], poste: valeur }]);
      const cellule = lirePython(Buffer.from(texte, 'utf8'))[1][2];
      expect(cellule).toBe(protegee ? `'${valeur}` : valeur);
      const { enregistrees, ctx } = contexte();
      await importerCsv(module1, fichier(texte), ctx);
      expect(enregistrees[0].poste).toBe(valeur);
    },
  );
});

describe('découpage', () => {
  it.each([
    ['a;b;c', ';', ['a', 'b', 'c']],
    ['" a;b " ; c', ';', ['a;b', 'c']],
    ['"il dit ""oui""";x', ';', ['il dit "oui"', 'x']],
    // Un guillemet au milieu d'une cellule est un caractère comme un autre.
    ['ab"c;d"e;f', ';', ['ab"c', 'd"e', 'f']],
    ['Ecran 24";x', ';', ['Ecran 24"', 'x']],
    // Mal citée : coupée à chaque séparateur, guillemets gardés.
    ['"a"b;c', ';', ['"a"b', 'c']],
    ['"jamais fermé;c', ';', ['"jamais fermé', 'c']],
    ['a,b;c', ',', ['a', 'b;c']],
    ['', ';', ['']],
  ])('%j', (ligne, sep, attendu) => {
    expect(decouperLigneCsv(ligne, sep)).toEqual(attendu);
  });

  it.each([
    [
      'guillemet isolé : chaque ligne reste la sienne',
      'A;Ecran 24"\nB;x\nC;y\nD;z',
      [
        [1, ['A', 'Ecran 24"']],
        [2, ['B', 'x']],
        [3, ['C', 'y']],
        [4, ['D', 'z']],
      ],
    ],
    [
      'saut de ligne entre guillemets gardé, CRLF et lignes blanches',
      'a;b\r\n\r\n  \r\n"x\r\ny";z\n1;2',
      [
        [1, ['a', 'b']],
        [4, ['x\r\ny', 'z']],
        [6, ['1', '2']],
      ],
    ],
    [
      'guillemet ouvert jamais refermé : relu ligne par ligne',
      'A;"Ecran 24\nB;x\nC;y',
      [
        [1, ['A', '"Ecran 24']],
        [2, ['B', 'x']],
        [3, ['C', 'y']],
      ],
    ],
    [
      'texte après un guillemet fermant : relu ligne par ligne',
      'A;"Ecran\nB;x\nC;"y"z\nD;w',
      [
        [1, ['A', '"Ecran']],
        [2, ['B', 'x']],
        [3, ['C', '"y"z']],
        [4, ['D', 'w']],
      ],
    ],
    [
      'séparateur virgule',
      'a,b\n"1,5",2',
      [
        [1, ['a', 'b']],
        [2, ['1,5', '2']],
      ],
    ],
  ])('%s', (_cas, texte, attendu) => {
    expect(lireLignesCsv(texte).map((l) => [l.numero, l.cellules])).toEqual(attendu);
  });
});

function contexte(role = 'proprietaire', refuser?: (d: Record<string, unknown>) => string | null) {
  const enregistrees: Record<string, unknown>[] = [];
  return {
    enregistrees,
    ctx: {
      droits: droitsDuRole(role),
      enregistrerLot: async (lot: Record<string, unknown>[]) =>
        lot.map((d) => {
          const refus = refuser?.(d);
          if (refus) return { ok: false, message: refus };
          enregistrees.push(d);
          return { ok: true };
        }),
    },
  };
}

const fichier = (contenu: string | Uint8Array) => new Blob([contenu as BlobPart]);

/** Aperçu puis écriture confirmée, dans un module encore vide. */
async function importerCsv(
  definition: DefinitionModule,
  contenu: Blob,
  ctx: EcritureImport & { droits: ReturnType<typeof droitsDuRole> },
) {
  const preparation = await preparerImport(definition, contenu, ctx.droits, async () => []);
  if ('message' in preparation) return { ...preparation, importees: 0, termine: true };
  return ecrirePlanImport(preparation.plan, ctx);
}

describe('import CSV', () => {
  it('un export réimporté recrée exactement les mêmes valeurs : décimales, nombre vide, texte sur deux lignes', async () => {
    const exemples = exemplesDe('module4').map((f, i) =>
      i === 0
        ? { ...f, quantite: '', montant_verse: 150000.5, observations: 'Prime ; "été"\r\nRetenue' }
        : f,
    );
    const texte = texteCsv(module4, exemples);
    expect(texte).toContain(';150000,5;');
    const { enregistrees, ctx } = contexte();
    const r = await importerCsv(module4, fichier(texte), ctx);
    expect(r.message).toBe(
      '3 ligne(s) importée(s) depuis le fichier CSV. 3 nouvelles, 0 mise à jour.',
    );
    for (const [i, fiche] of exemples.entries()) {
      for (const champ of module4.champs) {
        if (champ.type !== 'calcule') expect(enregistrees[i][champ.cle]).toEqual(fiche[champ.cle]);
      }
      expect(enregistrees[i].est_exemple).toBe(false);
    }
  });

  it('fichier de tableur français : Windows-1252 sans BOM, CRLF, en-têtes en capitales, virgule décimale', async () => {
    const texte =
      'MATRICULE RH;nom_complet;AVANCES EN COURS;Colonne inconnue\r\n' +
      '"RH-01";"Zoé ; Mbemba";150 000,50;x\r\n\r\n' +
      'RH-02;Jean;abc;y\r\n' +
      'RH-03;Paul;;z\r\n' +
      'RH-04;Luc';
    const octets = Uint8Array.from([...texte].map((c) => (c === 'é' ? 0xe9 : c.charCodeAt(0))));
    const { enregistrees, ctx } = contexte();
    const r = await importerCsv(module1, fichier(octets), ctx);
    expect(enregistrees.map((f) => [f.matricule_rh, f.nom_complet, f.montant_verse])).toEqual([
      ['RH-01', 'Zoé ; Mbemba', 150000.5],
      ['RH-03', 'Paul', ''],
      ['RH-04', 'Luc', undefined],
    ]);
    expect(enregistrees[2].date_embauche).toMatch(/^\d\d\/\d\d\/\d{4}$/);
    expect(r.message).toBe(
      '3 ligne(s) importée(s) depuis le fichier CSV. ' +
        '3 nouvelles, 0 mise à jour, 1 ligne refusée (ligne 4 : nombre illisible). ' +
        'Colonnes sans champ correspondant, ignorées : Colonne inconnue.',
    );
  });

  it.each([
    ['150 000,50', 150000.5],
    ['150\u00a0000,50', 150000.5],
    ['150\u202f000', 150000],
    ['150000.5', 150000.5],
    ['-42', -42],
    ['+7', 7],
    ['', ''],
    ['0x1F', null],
    ['1e6', null],
    ['12abc', null],
    ['1 2', null],
    ['1,5,5', null],
    ['Infinity', null],
  ])('montant %j → %j (null : ligne refusée)', async (cellule, attendu) => {
    const { enregistrees, ctx } = contexte();
    const r = await importerCsv(module1, fichier(`matricule_rh;montant_verse\nA;${cellule}`), ctx);
    if (attendu === null) {
      expect(enregistrees).toEqual([]);
      expect(r.message).toContain('1 ligne refusée (ligne 2 : nombre illisible)');
    } else expect(enregistrees[0].montant_verse).toBe(attendu);
  });

  it('un guillemet isolé n’avale pas les lignes suivantes', async () => {
    const { enregistrees, ctx } = contexte();
    const r = await importerCsv(
      module1,
      fichier('matricule_rh;poste\nA;Ecran 24"\nB;x\nC;y\nD;z'),
      ctx,
    );
    expect(r.message).toBe(
      '4 ligne(s) importée(s) depuis le fichier CSV. 4 nouvelles, 0 mise à jour.',
    );
    expect(enregistrees.map((f) => [f.matricule_rh, f.poste])).toEqual([
      ['A', 'Ecran 24"'],
      ['B', 'x'],
      ['C', 'y'],
      ['D', 'z'],
    ]);
  });

  it('séparateur virgule quand l’en-tête n’a pas de point-virgule ; BOM retiré', async () => {
    const { enregistrees, ctx } = contexte();
    await importerCsv(module1, fichier('\uFEFFmatricule_rh,nom_complet\n"A,1",B'), ctx);
    expect(enregistrees[0]).toMatchObject({ matricule_rh: 'A,1', nom_complet: 'B' });
  });

  it('lignes refusées : comptées à part avec leur raison', async () => {
    const { ctx } = contexte('operateur', (d) =>
      d.matricule_rh === 'X' ? 'Conflit détecté.' : null,
    );
    const r = await importerCsv(module1, fichier('matricule_rh\nA\nX\nB'), ctx);
    expect(r.message).toBe(
      '2 ligne(s) importée(s) depuis le fichier CSV. 3 nouvelles, 0 mise à jour. ' +
        '1 ligne(s) ignorée(s) : Conflit détecté.',
    );
  });

  it.each([
    ['lecteur', 'a;b\n1;2', MESSAGE_IMPORT_REFUSE],
    ['proprietaire', 'a;b', MESSAGE_IMPORT_VIDE],
    ['proprietaire', '', MESSAGE_IMPORT_VIDE],
  ])('%s, %j → message', async (role, contenu, message) => {
    const { enregistrees, ctx } = contexte(role);
    expect((await importerCsv(module1, fichier(contenu), ctx)).message).toBe(message);
    expect(enregistrees).toEqual([]);
  });

  it('un lot qui lève : message de lecture impossible, lots déjà écrits gardés', async () => {
    const { enregistrees, ctx } = contexte();
    let lots = 0;
    const lignes = Array.from({ length: TAILLE_LOT_ECRITURE + 10 }, (_, i) => `M${i}`);
    const r = await importerCsv(module1, fichier(`matricule_rh\n${lignes.join('\n')}`), {
      ...ctx,
      enregistrerLot: async (lot) => {
        if (++lots === 2) throw new Error('disque');
        return ctx.enregistrerLot(lot);
      },
    });
    expect(r).toMatchObject({
      message: MESSAGE_IMPORT_ILLISIBLE,
      importees: TAILLE_LOT_ECRITURE,
      termine: false,
    });
    expect(enregistrees).toHaveLength(TAILLE_LOT_ECRITURE);
  });
});
