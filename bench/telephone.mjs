// Coût d'un téléphone connecté et inactif : le client de l'appareil secondaire rafraîchit sa
// copie toutes les 4 secondes auprès du pilote du serveur local (boucle locale seulement), sur
// 28 500 fiches (17 Mo). Affiche, pour la première copie puis pour un rafraîchissement sans
// changement, les octets de corps reçus et la durée (copie lue et adoptée comprise).
// Usage : node bench/telephone.mjs [build/src/wifi/pilote_wifi]
import { rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { genererInstantane } from './instantane_mesure.mjs';
import { lancerPiloteWifi } from './pilote_wifi.mjs';

const ici = dirname(fileURLToPath(import.meta.url));
const executable = resolve(process.argv[2] ?? 'build/src/wifi/pilote_wifi');
const esbuild = createRequire(join(ici, '../client/package.json'))('esbuild');
const TOURS = 10;

const instantane = genererInstantane();

const {
  pilote,
  dossier,
  envoyer: commande,
} = lancerPiloteWifi(executable, 'tandik-bench-telephone-');

// Le client du téléphone tel qu'il est livré, empaqueté pour Node.
const { outputFiles } = await esbuild.build({
  stdin: {
    contents:
      "export { ClientSecondaire, CLE_JETON_SECONDAIRE } from '../client/src/telephone/clientSecondaire';",
    resolveDir: ici,
    loader: 'ts',
  },
  bundle: true,
  write: false,
  platform: 'node',
  format: 'esm',
  logLevel: 'error',
});
const module = join(dossier, 'client.mjs');
writeFileSync(module, outputFiles[0].text);
const { ClientSecondaire, CLE_JETON_SECONDAIRE } = await import(pathToFileURL(module).href);

try {
  const demarre = await commande('demarrer_serveur_wifi', {
    port: 0,
    snapshotJson: JSON.stringify(instantane),
  });
  const origine = `http://127.0.0.1:${JSON.parse(demarre.resultat).port}`;
  const connexion = await fetch(`${origine}/api/wifi/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ identifiant: 'gest', pin_hash_hex: '1'.repeat(64) }),
  });
  const { token } = await connexion.json();

  let octets = 0;
  const recuperer = async (chemin, init) => {
    const reponse = await fetch(origine + chemin, init);
    const corps = reponse.status === 304 ? null : await reponse.arrayBuffer();
    octets += corps?.byteLength ?? 0;
    return new Response(corps, { status: reponse.status, headers: reponse.headers });
  };
  const memoire = new Map([[CLE_JETON_SECONDAIRE, token]]);
  const session = { getItem: (c) => memoire.get(c) ?? null, setItem() {}, removeItem() {} };
  const client = new ClientSecondaire(
    { app_nom: '', app_version: '', structure_nom: '', revision: 0, invite: '' },
    { recuperer, session, local: null },
  );

  const mesurer = async (action) => {
    octets = 0;
    const debut = performance.now();
    await action();
    return { octets, ms: performance.now() - debut };
  };
  const premiere = await mesurer(() => client.demarrer());
  const repos = [];
  for (let i = 0; i < TOURS; i += 1) repos.push(await mesurer(() => client.synchroniser()));
  const moyenne = (cle) => repos.reduce((s, m) => s + m[cle], 0) / repos.length;
  console.log(`Téléphone inactif, 28 500 fiches (${TOURS} rafraîchissements) :`);
  console.log(
    `  première copie : ${(premiere.octets / 1e6).toFixed(1)} Mo en ${premiere.ms.toFixed(0)} ms`,
  );
  console.log(
    `  rafraîchissement sans changement : ${Math.round(moyenne('octets'))} octets de corps en ${moyenne('ms').toFixed(1)} ms`,
  );
} finally {
  pilote.stdin.end();
  await new Promise((r) => pilote.on('exit', r));
  rmSync(dossier, { recursive: true, force: true });
}
