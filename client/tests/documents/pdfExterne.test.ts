// Les PDF produits, relus par des outils indépendants : qpdf, pdffonts, pdftotext, pdftoppm.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { decrireBulletin } from '../../src/documents/decrireBulletin';
import { decrireFiche } from '../../src/documents/decrireFiche';
import { decrireListe } from '../../src/documents/decrireListe';
import {
  construireDefinitionPdf,
  construireDefinitionPdfParties,
  type DefinitionPdf,
} from '../../src/documents/definitionPdf';
import { preferencesAlignementParDefaut } from '../../src/documents/alignement';
import { decrireFicheVierge } from '../../src/documents/ficheVierge';
import { rendrePdfBase64 } from '../../src/documents/rendrePdf';
import type { DescriptionDocument } from '../../src/documents/descriptionDocument';
import type { Orientation } from '../../src/documents/orientation';
import { structureParDefaut } from '../../src/noyau/structure';
import { exemplesDe, moduleParId } from '../espace/fichesDeTest';

const dossier = mkdtempSync(join(tmpdir(), 'tandik-pdf-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const structure = { ...structureParDefaut(), nomOrganisme: 'Société <Béton> & Fils' };

async function ecrirePdf(nom: string, d: DescriptionDocument): Promise<string> {
  const chemin = join(dossier, `${nom}.pdf`);
  writeFileSync(chemin, Buffer.from(await rendrePdfBase64(construireDefinitionPdf(d)), 'base64'));
  return chemin;
}

const lancer = (commande: string, args: string[]) =>
  execFileSync(commande, args, { encoding: 'utf8' });

/** Cent bulletins : un état de plusieurs pages. */
function bulletins(n: number) {
  const modele = exemplesDe('module4')[0];
  return Array.from({ length: n }, (_, i) => ({ ...modele, id: `b-${i}`, montant_total: 1000 }));
}

const cas: [string, (o: Orientation) => DescriptionDocument, string[]][] = [
  [
    'fiche',
    (o) =>
      decrireFiche(
        moduleParId('module1'),
        exemplesDe('module1')[0],
        'Dossier salarié',
        o,
        'FCFA',
        structure,
      ),
    ['DOSSIER SALARIÉ', 'Rubrique', 'Signature et cachet'],
  ],
  [
    'liste',
    (o) =>
      decrireListe(
        moduleParId('module4'),
        bulletins(100),
        'État — Paie',
        o,
        preferencesAlignementParDefaut(),
        'FCFA',
        structure,
      ),
    ['ÉTAT — PAIE', 'TOTAL (100)', '100 000 FCFA'],
  ],
  [
    'vierge',
    (o) => decrireFicheVierge(moduleParId('module3'), structure, o),
    ['FICHE DE SAISIE VIERGE', 'Repère', 'Reporté'],
  ],
];

// Le premier rendu charge pdfmake et ses polices : lent sur une machine chargée.
describe('PDF relus par des outils indépendants', { timeout: 60_000 }, () => {
  for (const [type, decrire, attendus] of cas) {
    for (const orientation of ['portrait', 'landscape'] as const) {
      it(`${type} ${orientation}`, async () => {
        const chemin = await ecrirePdf(`${type}-${orientation}`, decrire(orientation));
        expect(lancer('qpdf', ['--check', chemin])).toMatch(/No syntax or stream encoding errors/);
        const polices = lancer('pdffonts', [chemin]).split('\n').slice(2).filter(Boolean);
        expect(polices.length).toBeGreaterThan(0);
        for (const ligne of polices) {
          expect(ligne).toMatch(/Roboto/);
          expect(ligne).toMatch(/TrueType.*\byes\b/);
        }
        const texte = lancer('pdftotext', ['-layout', chemin, '-']);
        const pages = (texte.match(/\f/g) ?? []).length;
        expect(texte).toContain('Société <Béton> & Fils');
        expect(texte).toContain(
          `${orientation === 'portrait' ? 'A4 Portrait' : 'A4 Paysage'} · Page 1 sur ${pages}`,
        );
        for (const attendu of attendus) expect(texte).toContain(attendu);
        const info = lancer('pdfinfo', [chemin]);
        expect(info).toMatch(
          orientation === 'portrait' ? /595\.28 x 841\.89/ : /841\.89 x 595\.28/,
        );
        lancer('pdftoppm', [
          '-png',
          '-r',
          '40',
          '-f',
          '1',
          '-l',
          '1',
          chemin,
          join(dossier, `${type}-${orientation}`),
        ]);
        expect(
          readdirSync(dossier).some(
            (f) => f.startsWith(`${type}-${orientation}`) && f.endsWith('.png'),
          ),
        ).toBe(true);
      });
    }
  }

  it('un état long se répartit sur plusieurs pages, en-tête répété', async () => {
    const chemin = await ecrirePdf('long', cas[1][1]('portrait'));
    const texte = lancer('pdftotext', ['-layout', chemin, '-']);
    const pages = texte.split('\f').filter((p) => p.trim());
    expect(pages.length).toBeGreaterThan(2);
    const pagesDuTableau = pages.filter((p) => p.includes('1 000 FCFA'));
    expect(pagesDuTableau.length).toBeGreaterThan(2);
    for (const page of pagesDuTableau) expect(page).toContain('N° bulletin paie');
    expect(pages.at(-1)).toContain(`Page ${pages.length} sur ${pages.length}`);
  });

  it('un texte remis d’un bloc se dessine comme mot à mot', async () => {
    const d = cas[1][1]('landscape');
    d.lignes[0][1] = 'Un texte bien trop long pour tenir sur une seule ligne de sa colonne';
    const cellules = (definition: DefinitionPdf) =>
      (definition.content as { table?: { body: { noWrap?: boolean }[][] } }[]).flatMap(
        (bloc) => bloc.table?.body.flat() ?? [],
      );
    const enBloc = construireDefinitionPdf(d);
    expect(cellules(enBloc).filter((c) => c.noWrap).length).toBeGreaterThan(
      cellules(enBloc).length / 2,
    );
    expect(cellules(enBloc).some((c) => !c.noWrap)).toBe(true);
    const motAMot = construireDefinitionPdf(d);
    for (const c of cellules(motAMot)) delete c.noWrap;
    const images = await Promise.all(
      [enBloc, motAMot].map(async (definition, i) => {
        const chemin = join(dossier, `bloc-${i}.pdf`);
        writeFileSync(chemin, Buffer.from(await rendrePdfBase64(definition), 'base64'));
        lancer('pdftoppm', ['-r', '110', '-f', '1', '-l', '2', chemin, join(dossier, `bloc-${i}`)]);
        return readdirSync(dossier)
          .filter((f) => f.startsWith(`bloc-${i}-`))
          .sort()
          .map((f) => readFileSync(join(dossier, f)));
      }),
    );
    expect(images[0]).toHaveLength(2);
    expect(images[0].map((image, i) => image.equals(images[1][i]))).toEqual([true, true]);
  });

  it('logo, signature et cachet de plusieurs bulletins : chaque image écrite une seule fois', async () => {
    const png = (chemin: string) =>
      `data:image/png;base64,${readFileSync(new URL(chemin, import.meta.url)).toString('base64')}`;
    const cachet = png('../../src/documents/medias/cachet-editeur.png');
    const avecImages = {
      ...structure,
      afficherLogo: true,
      apposerSignature: true,
      apposerCachet: true,
      logoDataUrl: png('../../public/medias/logos/logo-1024.png'),
      signatureDataUrl: cachet,
      cachetDataUrl: cachet,
    };
    const parties = bulletins(3).map((b) =>
      decrireBulletin(moduleParId('module4'), b, undefined, 'FCFA', avecImages),
    );
    const chemin = join(dossier, 'bulletins-images.pdf');
    const definition = construireDefinitionPdfParties(parties, 'Bulletins');
    writeFileSync(chemin, Buffer.from(await rendrePdfBase64(definition), 'base64'));
    // Colonnes : page, num, type, …, object ID ; une ligne par image posée sur une page.
    const posees = lancer('pdfimages', ['-list', chemin])
      .split('\n')
      .slice(2)
      .map((l) => l.trim().split(/\s+/))
      .filter((c) => c[2] === 'image');
    expect(posees.map((c) => c[0])).toEqual(['1', '1', '1', '2', '2', '2', '3', '3', '3']);
    expect(new Set(posees.map((c) => c[10])).size).toBe(2);
  });
});
