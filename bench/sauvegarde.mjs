// Mesures de la sauvegarde chiffrée sous Node (même Web Crypto que le client) : dérivation de la
// clé à 600 000 tours, chiffrement et déchiffrement d'un contenu de 10 000 fiches.
// Lancement : node bench/sauvegarde.mjs (depuis la racine du dépôt).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const ici = dirname(fileURLToPath(import.meta.url));
const dossierClient = resolve(ici, '../client');
const esbuild = createRequire(join(dossierClient, 'package.json'))('esbuild');

const FICHES_PAR_TABLE = 2000;
const TABLES = [
  'dossiers_salaries',
  'contrats_avenants',
  'conges_absences',
  'paie_salaires',
  'evaluations_discipline',
];

async function chargerChiffrement() {
  const { outputFiles } = await esbuild.build({
    entryPoints: [join(dossierClient, 'src/sauvegarde/chiffrementSauvegarde.ts')],
    bundle: true,
    write: false,
    platform: 'node',
    format: 'esm',
    target: 'es2022',
    logLevel: 'error',
  });
  const dossier = mkdtempSync(join(tmpdir(), 'bench-sauvegarde-'));
  try {
    const fichier = join(dossier, 'chiffrement.mjs');
    writeFileSync(fichier, outputFiles[0].text);
    return await import(pathToFileURL(fichier).href);
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}

function contenu() {
  const tables = Object.fromEntries(
    TABLES.map((table) => [
      table,
      Array.from({ length: FICHES_PAR_TABLE }, (_, i) => ({
        id: crypto.randomUUID(),
        op_uuid: crypto.randomUUID(),
        version_enregistrement: 1,
        cree_le: new Date().toISOString(),
        modifie_le: new Date().toISOString(),
        est_exemple: false,
        est_formation: false,
        nom_complet: `Salarié n° ${i}`,
        observations: 'Dossier complet : CNI, diplôme, visite médicale et RIB vérifiés.',
        montant: 150000 + i,
      })),
    ]),
  );
  return { application: 'bench', exporte_le: new Date().toISOString(), structure: {}, ...tables };
}

const mesurer = async (travail) => {
  const debut = performance.now();
  const resultat = await travail();
  return [Math.round(performance.now() - debut), resultat];
};

const { chiffrerSauvegarde, dechiffrerSauvegarde, texteEnveloppe } = await chargerChiffrement();
const clair = contenu();
const tailleClair = new TextEncoder().encode(JSON.stringify(clair)).length;
const [msChiffrement, enveloppe] = await mesurer(() => chiffrerSauvegarde(clair, 'phrase-bench'));
const [msTexte, texte] = await mesurer(async () => texteEnveloppe(enveloppe));
const [msDechiffrement] = await mesurer(() =>
  dechiffrerSauvegarde(JSON.parse(texte), 'phrase-bench'),
);
const [msDerivation] = await mesurer(() => chiffrerSauvegarde({}, 'phrase-bench'));

console.log(
  `\nSauvegarde chiffrée (${TABLES.length * FICHES_PAR_TABLE} fiches, ${(tailleClair / 1e6).toFixed(1)} Mo en clair)`,
);
console.log(`  dérivation seule (600 000 tours) : ${msDerivation} ms`);
console.log(`  chiffrement complet              : ${msChiffrement} ms`);
console.log(
  `  écriture de l'enveloppe indentée : ${msTexte} ms (${(texte.length / 1e6).toFixed(1)} Mo)`,
);
console.log(`  relecture et déchiffrement       : ${msDechiffrement} ms`);
