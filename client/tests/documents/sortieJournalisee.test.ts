import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import { exporterSauvegarde } from '../../src/sauvegarde/exportSauvegarde';
import { structureParDefaut } from '../../src/noyau/structure';
import { exporterPaquetSync } from '../../src/synchronisation/paquetSync';
import { sourceMemoire } from '../donnees/sourceMemoire';

const PHRASE = 'phrase-tres-secrete';
const globalAvecFenetre = globalThis as unknown as { window?: unknown };

/** Hôte de bureau simulé : enregistre le fichier, ou refuse. */
function installerHote(refus?: string) {
  const noms: string[] = [];
  globalAvecFenetre.window = {
    tandikHote: {
      appeler: async (_commande: string, args: Record<string, unknown>) => {
        if (refus) throw new Error(refus);
        noms.push(String(args.nomFichier));
        return `C:/Documents/${String(args.nomFichier)}`;
      },
    },
  };
  return noms;
}

let donnees: SourceDonnees;

beforeEach(async () => {
  donnees = sourceMemoire();
  const reel = { identifiant: 'awa', formation: false };
  await donnees.enregistrerFiche('dossiers_salaries', { nom_complet: 'Aline' }, reel);
  await donnees.enregistrerFiche('conges_absences', { motif: 'Congé' }, reel);
  await donnees.supprimerFiches(
    'conges_absences',
    [(await donnees.lireFiches('conges_absences', false))[0]!.id],
    reel,
  );
});

afterEach(() => {
  delete globalAvecFenetre.window;
});

const EXPORTS: [string, () => Promise<unknown>, string, string][] = [
  [
    'sauvegarde chiffrée',
    () => exporterSauvegarde(PHRASE, donnees, structureParDefaut(), 'oscar'),
    'EXPORT_SAUVEGARDE',
    'tables=5;lignes=1',
  ],
  [
    'paquet de synchronisation',
    () => exporterPaquetSync(donnees, 'oscar'),
    'EXPORT_PAQUET_SYNC',
    'fiches=1;suppressions=1',
  ],
];

describe('sortie des données inscrite au journal', () => {
  it.each(EXPORTS)(
    '%s : rien pour un fichier non écrit ; sinon qui, quel fichier, combien, jamais la phrase',
    async (_cas, exporter, action, details) => {
      installerHote('disque plein');
      const avant = await donnees.lireJournal(100);
      await exporter();
      expect(await donnees.lireJournal(100)).toEqual(avant);

      const noms = installerHote();
      await exporter();
      const [entree] = await donnees.lireJournal(1);
      expect(entree).toMatchObject({ utilisateur: 'oscar', action, cible: noms[0], details });
      expect(JSON.stringify(await donnees.lireJournal(100))).not.toContain(PHRASE);
    },
  );
});
