// Certificat et diplôme relus par des outils indépendants : qpdf, pdffonts, pdfinfo, pdftotext.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import type { DemandeTitre } from '../../src/documents/demandeTitre';
import { definitionTitrePdf } from '../../src/documents/definitionTitrePdf';
import { rendrePdfBase64 } from '../../src/documents/rendrePdf';
import { version } from '../../package.json';

const dossier = mkdtempSync(join(tmpdir(), 'tandik-titre-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const lancer = (commande: string, args: string[]) =>
  execFileSync(commande, args, { encoding: 'utf8' });

/** Soixante caractères : plus long qu'une ligne en corps 20. */
const NOM_LONG = 'Marie-Christine Ngoma-Loubaki Bayonne-Massamba de Mouyondzi';

const cas: [string, DemandeTitre, string[]][] = [
  [
    'certificat',
    {
      typeTitre: 'certificat',
      apprenant: NOM_LONG,
      moduleNom: 'Congés et absences',
      note: 16,
      dateReussite: '02/12/2026',
      dateDelivrance: '02/12/2026',
      reference: 'CERT-DAD-MODULE3-4821',
    },
    ['CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE', 'Congés et absences — Note 16/20'],
  ],
  [
    'diplome',
    {
      typeTitre: 'diplome',
      apprenant: NOM_LONG,
      dateReussite: '13/12/2026',
      dateDelivrance: '13/12/2026',
      reference: 'DIPL-DAD-0917',
    },
    [
      'DIPLÔME OFFICIEL TANDIK DE FIN DE FORMATION',
      'Intégralité des 5 modules métier',
      `(v${version})`,
    ],
  ],
];

describe('titres officiels en PDF', { timeout: 60_000 }, () => {
  it.each(cas)(
    '%s : une page A4, Roboto embarquée, textes lisibles',
    async (nom, demande, attendus) => {
      const chemin = join(dossier, `${nom}.pdf`);
      writeFileSync(
        chemin,
        Buffer.from(await rendrePdfBase64(definitionTitrePdf(demande)), 'base64'),
      );
      expect(lancer('qpdf', ['--check', chemin])).toMatch(/No syntax or stream encoding errors/);
      const polices = lancer('pdffonts', [chemin]).split('\n').slice(2).filter(Boolean);
      expect(polices.length).toBeGreaterThan(0);
      for (const ligne of polices) expect(ligne).toMatch(/Roboto.*TrueType.*\byes\b/);
      const info = lancer('pdfinfo', [chemin]);
      expect(info).toMatch(/Pages:\s+1\n/);
      expect(info).toMatch(/595\.28 x 841\.89/);
      // Le nom long passe à la ligne : on le relit sans tenir compte des coupures.
      const texte = lancer('pdftotext', [chemin, '-']).replace(/\u00a0/g, ' ');
      const aplati = texte.replace(/\s+/g, ' ');
      for (const attendu of [NOM_LONG, demande.reference, ...attendus]) {
        expect(aplati).toContain(attendu);
      }
      expect(aplati).toContain(`Réf. ${demande.reference} · Page 1 / 1`);
    },
  );
});
