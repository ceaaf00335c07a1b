// Chaque QR code dessiné est rendu en PNG (rsvg-convert) puis relu par un décodeur indépendant (zbarimg).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { qrCodeSvg } from '../../src/acces/qrCode';

const dossier = mkdtempSync(join(tmpdir(), 'tandik-qr-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

const PREFIXE = 'data:image/svg+xml;charset=utf-8,';
const octets = (texte: string) => Buffer.from(texte, 'utf8');

function documentSvg(url: string): string {
  expect(url.startsWith(PREFIXE)).toBe(true);
  return decodeURIComponent(url.slice(PREFIXE.length));
}

/** Octets lus par zbarimg, sans conversion de jeu de caractères ; échoue si aucun code n'est trouvé. */
function relire(url: string, nom: string): Buffer {
  const svg = join(dossier, `${nom}.svg`);
  const png = join(dossier, `${nom}.png`);
  writeFileSync(svg, documentSvg(url));
  execFileSync('rsvg-convert', ['-o', png, svg]);
  return execFileSync('zbarimg', ['--raw', '-q', '-Sbinary', png], { stdio: 'pipe' });
}

/** Matrice des modules relue dans le tracé, zone de silence retirée. */
function matrice(url: string): boolean[][] {
  const svg = documentSvg(url);
  const cote = Number(/viewBox="0 0 (\d+) \1"/.exec(svg)?.[1]) - 8;
  const m = Array.from({ length: cote }, () => new Array<boolean>(cote).fill(false));
  for (const [, x, y] of svg.matchAll(/M(\d+),(\d+)h1v1h-1z/g))
    m[Number(y) - 4][Number(x) - 4] = true;
  return m;
}

const versionDe = (m: boolean[][]) => (m.length - 17) / 4;

/** Texte ASCII varié (espaces, ponctuation, « % », « # », « & ») de n octets. */
const texteAscii = (n: number) =>
  Array.from({ length: n }, (_, i) => String.fromCharCode(0x20 + ((i * 7) % 95))).join('');

describe('qrCodeSvg relu par zbarimg', () => {
  const lien = 'http://10.0.0.5:47820/rejoindre-equipe?invite=482913';
  const cas: [string, string, string, number][] = [
    ['vide', '', '', 1],
    ['17 octets', texteAscii(17), texteAscii(17), 1],
    ['18 octets', texteAscii(18), texteAscii(18), 2],
    ['lien d’invitation', lien, lien, 3],
    ['53 octets', texteAscii(53), texteAscii(53), 3],
    ['54 octets', texteAscii(54), texteAscii(54), 4],
    ['106 octets', texteAscii(106), texteAscii(106), 5],
    ['134 octets (deux blocs)', texteAscii(134), texteAscii(134), 6],
    ['154 octets (information de version)', texteAscii(154), texteAscii(154), 7],
    ['192 octets', texteAscii(192), texteAscii(192), 8],
    ['300 octets, coupé', texteAscii(300), texteAscii(192), 8],
    ['accents comptés en octets', 'éééééééééé', 'éééééééééé', 2],
    [
      'accents',
      'Aïcha Ngoma — équipe « RH » à Pointe-Noire',
      'Aïcha Ngoma — équipe « RH » à Pointe-Noire',
      3,
    ],
    ['accents coupés sans couper un caractère', 'a' + 'é'.repeat(150), 'a' + 'é'.repeat(95), 8],
  ];

  it.each(cas)('%s', (nom, texte, attendu, version) => {
    const url = qrCodeSvg(texte);
    expect(versionDe(matrice(url))).toBe(version);
    expect(relire(url, nom.replace(/\W+/g, '-'))).toEqual(octets(attendu));
  });
});

describe('qrCodeSvg : forme du document', () => {
  it.each([
    [undefined, 220],
    [200, 200],
  ])(
    'taille demandée %s → %i pixels, modules dans la zone utile, ligne par ligne',
    (taille, pixels) => {
      const svg = documentSvg(qrCodeSvg('Bonjour', taille));
      const forme = new RegExp(
        `^<svg xmlns="http://www.w3.org/2000/svg" width="${pixels}" height="${pixels}" viewBox="0 0 29 29">` +
          '<rect width="100%" height="100%" fill="#FFFFFF"/><path fill="#111318" d="(?:M\\d+,\\d+h1v1h-1z)+"/></svg>$',
      );
      expect(svg).toMatch(forme);
      const points = [...svg.matchAll(/M(\d+),(\d+)h/g)].map(([, x, y]) => [Number(x), Number(y)]);
      for (const [x, y] of points) {
        expect(Math.min(x, y)).toBeGreaterThanOrEqual(4);
        expect(Math.max(x, y)).toBeLessThan(25);
      }
      const rangs = points.map(([x, y]) => y * 29 + x);
      expect(rangs).toEqual([...rangs].sort((a, b) => a - b));
    },
  );

  it("échappe tout sauf lettres, chiffres et - _ . ! ~ * ' ( )", () => {
    const encode = qrCodeSvg('x').slice(PREFIXE.length);
    expect(encode).toMatch(/^(?:[A-Za-z0-9\-_.!~*'()]|%[0-9A-F]{2})+$/);
    expect(encode).toContain('%23111318');
    expect(encode).toContain('%3Csvg%20xmlns%3D%22http%3A%2F%2Fwww.w3.org%2F2000%2Fsvg%22');
  });
});

describe('qrCodeSvg : mots fixes', () => {
  const bit = (mot: number, i: number) => ((mot >>> i) & 1) === 1;

  it.each([
    [1, 0],
    [4, 70],
    [8, 180],
  ])('format L, masque 0, écrit deux fois (version %i)', (version, longueur) => {
    const m = matrice(qrCodeSvg(texteAscii(longueur)));
    const s = m.length;
    expect(versionDe(m)).toBe(version);
    for (let i = 0; i < 15; i += 1) {
      const colonne8 = i < 6 ? m[i][8] : i < 8 ? m[i + 1][8] : m[s - 15 + i][8];
      const ligne8 = i < 8 ? m[8][s - 1 - i] : i === 8 ? m[8][7] : m[8][14 - i];
      expect([colonne8, ligne8]).toEqual([bit(30660, i), bit(30660, i)]);
    }
    expect(m[s - 8][8]).toBe(true);
  });

  it.each([
    [7, 154, 31892],
    [8, 192, 34236],
  ])('information de version %i écrite dans les deux coins', (version, longueur, mot) => {
    const m = matrice(qrCodeSvg(texteAscii(longueur)));
    const s = m.length;
    expect(versionDe(m)).toBe(version);
    for (let i = 0; i < 18; i += 1) {
      const a = Math.floor(i / 3);
      const b = s - 11 + (i % 3);
      expect([m[a][b], m[b][a]]).toEqual([bit(mot, i), bit(mot, i)]);
    }
  });
});
