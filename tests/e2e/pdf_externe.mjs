// PDF écrits par le programme, relus par les outils du système.
import { execFileSync } from 'node:child_process';
import assert from 'node:assert/strict';

/** Texte mis en page ; un lot de centaines de pages dépasse le tampon par défaut d'un processus fils. */
export const texteDuPdf = (chemin) =>
  execFileSync('pdftotext', ['-layout', chemin, '-'], {
    encoding: 'utf8',
    maxBuffer: 64 * 1024 * 1024,
  });

export const pagesDuPdf = (chemin) =>
  Number(/Pages:\s+(\d+)/.exec(execFileSync('pdfinfo', [chemin], { encoding: 'utf8' }))?.[1]);

/** Structure saine (qpdf) et police Roboto incorporée (pdffonts) ; rend le texte du PDF. */
export function verifierPdf(chemin) {
  assert.match(
    execFileSync('qpdf', ['--check', chemin], { encoding: 'utf8' }),
    /No syntax or stream encoding errors/,
  );
  assert.match(execFileSync('pdffonts', [chemin], { encoding: 'utf8' }), /Roboto.*TrueType.*yes/);
  return texteDuPdf(chemin);
}
