import { createRequire } from 'node:module';
import { describe, expect, it } from 'vitest';
import { largeurTexteMax } from '../../src/documents/largeurTexteMax';

// Les vraies chasses viennent des polices embarquées, lues par le moteur de police de l'écrivain PDF.
const requerir = createRequire(import.meta.url);
const fontkit = requerir('@foliojs-fork/fontkit') as {
  create(octets: Buffer): { unitsPerEm: number; layout(t: string): { advanceWidth: number } };
};

async function polices() {
  const module = (await import('pdfmake/build/vfs_fonts')) as Record<string, unknown>;
  const vfs = (module.default ?? module) as Record<string, string>;
  return [
    'Roboto-Regular.ttf',
    'Roboto-Medium.ttf',
    'Roboto-Italic.ttf',
    'Roboto-MediumItalic.ttf',
  ].map((nom) => fontkit.create(Buffer.from(vfs[nom], 'base64')));
}

describe('borne de largeur d’un texte en Roboto', () => {
  it.each([
    'PAI-2026-00042',
    '1 234 567 890 FCFA',
    '28/11/2026',
    'Œuvre « Spéciale » — n° 3…',
    'WWMMmmww@@%%',
    'AVATAR Tyty Yoyo',
    'Éric Ngoma-Loubaki',
    'Ça déçoit ; où ? ! €',
    'ǅ ŉ ẞ',
  ])('« %s » ne dépasse jamais sa borne, qui reste proche', async (texte) => {
    for (const police of await polices()) {
      const vraie = (police.layout(texte).advanceWidth / police.unitsPerEm) * 10;
      const borne = largeurTexteMax(texte, 10);
      expect(borne).toBeGreaterThanOrEqual(vraie);
      if (/^[\x20-\x7e]+$/.test(texte)) expect(borne).toBeLessThan(vraie * 1.2);
    }
  });

  it('un saut de ligne rend le texte non borné', () => {
    expect(largeurTexteMax('a\nb', 10)).toBe(Number.POSITIVE_INFINITY);
  });
});
