// Pilote du serveur local dans un dossier de données temporaire : une commande JSON par ligne,
// les réponses lues dans l'ordre des envois.
import { spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import readline from 'node:readline';

export function lancerPiloteWifi(executable, prefixe) {
  const dossier = mkdtempSync(join(tmpdir(), prefixe));
  const pilote = spawn(executable, ['--local', '--dossier-donnees', dossier], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const attentes = [];
  readline
    .createInterface({ input: pilote.stdout })
    .on('line', (ligne) => attentes.shift()(JSON.parse(ligne)));
  const envoyer = (nom, args = {}) =>
    new Promise((resoudre) => {
      attentes.push(resoudre);
      pilote.stdin.write(JSON.stringify({ commande: nom, arguments: args }) + '\n');
    });
  return { pilote, dossier, envoyer };
}
