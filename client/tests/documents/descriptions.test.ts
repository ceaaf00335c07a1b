import { describe, expect, it } from 'vitest';
import {
  alignerColonne,
  changerDensite,
  preferencesAlignementParDefaut,
} from '../../src/documents/alignement';
import { decrireFiche } from '../../src/documents/decrireFiche';
import { colonnesListe, decrireListe } from '../../src/documents/decrireListe';
import {
  construireDefinitionPdf,
  margesCellule,
  taillePoliceTableau,
} from '../../src/documents/definitionPdf';
import { decrireFicheVierge } from '../../src/documents/ficheVierge';
import { structureParDefaut } from '../../src/noyau/structure';
import { exemplesDe, moduleParId } from '../espace/fichesDeTest';

const structure = structureParDefaut();
const module1 = moduleParId('module1');
const module4 = moduleParId('module4');
const defauts = preferencesAlignementParDefaut();

describe('fiche individuelle', () => {
  const fiche = exemplesDe('module1')[0];
  it('portrait : une paire par champ, argent formaté, « — » pour le vide', () => {
    const d = decrireFiche(
      module1,
      { ...fiche, observations: '  ' },
      'Dossier',
      'portrait',
      'XAF',
      structure,
    );
    expect(d.entetes).toEqual(['Rubrique', 'Information enregistrée']);
    expect(d.largeursColonnes).toEqual(['34%', '66%']);
    expect(d.lignes).toHaveLength(module1.champs.length);
    expect(d.lignes.at(-1)).toEqual(['Pièces et notes RH', '—']);
    expect(d.lignes.find((l) => l[0] === 'Avances en cours')?.[1]).toMatch(/\d\u00a0XAF$/);
    expect(d.reference).toBe(String(fiche.matricule_rh));
    expect(d.signable).toBe(true);
  });

  it('paysage, nombre impair de champs : la dernière paire de droite est vide', () => {
    const champs = module1.champs.slice(0, 13);
    const d = decrireFiche(
      { ...module1, champs },
      fiche,
      'Dossier',
      'landscape',
      'FCFA',
      structure,
    );
    expect(d.entetes).toEqual(['Rubrique', 'Information', 'Rubrique', 'Information']);
    expect(d.lignes).toHaveLength(7);
    expect(d.lignes[6].slice(2)).toEqual(['', '']);
    expect(d.lignes[0][2]).toBe(champs[7].libelle);
  });

  it.each([
    [undefined, 'abcdef12'],
    ['', undefined],
  ])('première colonne %j → référence %j', (valeur, attendue) => {
    const d = decrireFiche(
      module1,
      { ...fiche, id: 'abcdef123456', matricule_rh: valeur },
      't',
      'portrait',
      'FCFA',
      structure,
    );
    expect(construireDefinitionPdf(d).content).toBeDefined();
    expect(d.reference || undefined).toBe(attendue);
  });
});

describe('état en liste', () => {
  const exemples = exemplesDe('module4');
  it('colonnes : portrait = colonnes de la liste, paysage complété jusqu’à 9 sans texte long', () => {
    expect(colonnesListe(module1, 'portrait')).toEqual(module1.colonnes.slice(0, 6));
    const paysage = colonnesListe(module1, 'landscape');
    expect(paysage).toHaveLength(9);
    expect(paysage).not.toContain('observations');
    expect(paysage.slice(0, 6)).toEqual(module1.colonnes.slice(0, 6));
  });

  it('une seule fiche : référence, pas de totaux ; plusieurs : TOTAL en première colonne', () => {
    const une = decrireListe(
      module4,
      exemples.slice(0, 1),
      't',
      'portrait',
      defauts,
      'FCFA',
      structure,
    );
    expect(une.reference).toBe(String(exemples[0].numero_bulletin));
    expect(une.ligneTotaux).toBeUndefined();
    const toutes = decrireListe(module4, exemples, 't', 'portrait', defauts, 'FCFA', structure);
    expect(toutes.reference).toBeUndefined();
    expect(toutes.ligneTotaux?.[0]).toBe('TOTAL (3)');
    const i = colonnesListe(module4, 'portrait').indexOf('montant_total');
    const somme = exemples.reduce((s, f) => s + Number(f.montant_total), 0);
    expect(toutes.ligneTotaux?.[i]).toBe(
      `${String(somme).replace(/\B(?=(\d{3})+(?!\d))/g, '\u00a0')}\u00a0FCFA`,
    );
  });

  it('un décimal s’imprime avec la virgule, dans l’état comme dans la fiche', () => {
    const module5 = moduleParId('module5');
    const fiche = { ...exemplesDe('module5')[0], note_eval: 15.5 };
    const paysage = colonnesListe(module5, 'landscape');
    const liste = decrireListe(module5, [fiche], 't', 'landscape', defauts, 'FCFA', structure);
    expect(liste.lignes[0][paysage.indexOf('note_eval')]).toBe('15,5');
    const seule = decrireFiche(module5, fiche, 't', 'portrait', 'FCFA', structure);
    const libelle = module5.champs.find((c) => c.cle === 'note_eval')!.libelle;
    expect(seule.lignes.find((l) => l[0] === libelle)?.[1]).toBe('15,5');
  });

  it('alignement réglé et densité passent dans la description et le PDF', () => {
    let p = alignerColonne(defauts, 'matricule_rh', { h: 'right', v: 'top' });
    p = changerDensite(p, 'compact');
    const d = decrireListe(module4, exemples, 't', 'landscape', p, 'FCFA', structure);
    const i = colonnesListe(module4, 'landscape').indexOf('matricule_rh');
    expect(d.alignements?.[i]).toBe('right');
    expect(d.alignementsCellules?.[1][i]).toEqual({ h: 'right', v: 'top', pad: 'compact' });
    expect(d.densiteTableau).toBe('compact');
    const table = (
      construireDefinitionPdf(d).content as {
        table?: { body: { alignment: string; margin?: number[] }[][] };
      }[]
    ).find((c) => c.table)!.table!;
    expect(table.body[0][i].alignment).toBe('right');
    expect(table.body[2][i]).toMatchObject({ alignment: 'right', margin: [0, 0, 0, 3] });
  });
});

describe('mise en page PDF', () => {
  it.each([
    ['portrait', 6, 8.2],
    ['portrait', 5, 9],
    ['landscape', 8, 8],
    ['landscape', 7, 8.5],
    ['portrait', 0, 9],
  ] as const)('%s à %i colonnes → police %f', (orientation, n, taille) => {
    const d = {
      ...decrireFicheVierge(module1, structure, orientation),
      entetes: Array(n).fill('x'),
    };
    expect(taillePoliceTableau(d)).toBe(taille);
  });

  it.each([
    [{ h: 'left', v: 'top', pad: 'confort' }, [0, 0, 0, 8]],
    [{ h: 'left', v: 'bottom', pad: 'compact' }, [0, 3, 0, 0]],
    [{ h: 'left', v: 'middle', pad: 'confort' }, [0, 4, 0, 4]],
    [{ h: 'left', v: 'middle', pad: 'normal' }, undefined],
  ] as const)('marges de cellule %j', (a, attendu) => {
    expect(margesCellule(a)).toEqual(attendu);
  });

  it('bande, pied et marges selon l’orientation', () => {
    const def = construireDefinitionPdf(decrireFicheVierge(module1, structure, 'landscape'));
    expect(def.pageMargins).toEqual([28, 28, 28, 42]);
    const bande = (def.content as { canvas: { w: number }[] }[])[0].canvas.map((r) => r.w);
    expect(bande).toEqual([582, 204]);
    const pied = (def.footer as (a: number, b: number) => { columns: { text: string }[] })(2, 5);
    expect(pied.columns[1].text).toBe('A4 Paysage · Page 2 sur 5');
  });

  it('signature : ville vide, fonction vide, logo demandé sans image', () => {
    const s = { ...structure, villeSignature: '', signataireFonction: '', afficherLogo: true };
    const def = construireDefinitionPdf({
      ...decrireFicheVierge(module1, s, 'portrait'),
      signable: true,
    });
    const texte = JSON.stringify(def.content);
    expect(texte).toContain('Fait à ________, le ');
    expect(texte).toContain('"text":"Le Responsable"');
    expect(texte).toContain('{"width":108,"text":"","alignment":"center"}');
  });
});

describe('fiche vierge', () => {
  it.each([
    ['portrait', 5, 12],
    ['landscape', 8, 10],
  ] as const)('%s : %i champs au plus, %i lignes, aucun champ calculé', (o, champs, lignes) => {
    const d = decrireFicheVierge(module1, structure, o);
    expect(d.entetes).toHaveLength(champs + 3);
    expect(d.entetes[0]).toBe('Repère');
    expect(d.entetes.slice(-2)).toEqual(['Reporté', 'Réf. app']);
    expect(d.lignes).toHaveLength(lignes);
    expect(d.lignes[lignes - 1][0]).toBe(String(lignes));
    expect(d.lignes[0].at(-2)).toBe('[ ]');
    expect(d.signable).toBe(false);
    const calcules = module1.champs.filter((c) => c.type === 'calcule').map((c) => c.libelle);
    expect(d.entetes.filter((e) => calcules.includes(e))).toEqual([]);
  });
});
