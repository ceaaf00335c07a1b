/**
 * Le pilote en ligne de commande du serveur local tient lieu d'hôte de bureau : mêmes commandes,
 * mêmes textes JSON, écoute sur 127.0.0.1 seulement. Chaque commande appelée est notée.
 */
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import type { HoteWifi } from '../../src/partage/partageWifi';

const CHEMIN_PILOTE =
  process.env.PILOTE_WIFI ??
  fileURLToPath(new URL('../../../build/src/wifi/pilote_wifi', import.meta.url));

export interface HotePilote extends HoteWifi {
  appels: string[];
  arreter(): Promise<void>;
}

export function lancerPilote(): HotePilote {
  const dossier = mkdtempSync(join(tmpdir(), 'tandik-partage-'));
  const processus = spawn(CHEMIN_PILOTE, ['--local', '--dossier-donnees', dossier], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const attentes: ((reponse: {
    ok: boolean;
    resultat?: string | null;
    erreur?: string;
  }) => void)[] = [];
  createInterface({ input: processus.stdout }).on('line', (ligne) =>
    attentes.shift()?.(JSON.parse(ligne)),
  );
  const fin = new Promise((ok) => processus.on('exit', ok));
  const appels: string[] = [];
  return {
    appels,
    present: () => true,
    appeler(nom, args = {}) {
      appels.push(nom);
      return new Promise((ok, ko) => {
        attentes.push((r) => (r.ok ? ok(r.resultat ?? null) : ko(new Error(r.erreur))));
        processus.stdin.write(JSON.stringify({ commande: nom, arguments: args }) + '\n');
      });
    },
    async arreter() {
      processus.stdin.end();
      await fin;
      rmSync(dossier, { recursive: true, force: true });
    },
  };
}
