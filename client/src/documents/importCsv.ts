/**
 * Import CSV en deux temps : le fichier est lu et comparé aux fiches du module (aperçu, rien
 * d'écrit), puis, une fois confirmé, le plan est écrit par le chemin d'écriture de l'espace.
 */
import type { DroitsRole } from '../acces/roles';
import type { ResultatEcriture } from '../donnees/sourceDonnees';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { TAILLE_LOT_ECRITURE } from '../noyau/lotFiches';
import { decoderCsv, lireLignesCsv } from './decoupageCsv';
import { planifierImport, type PlanImport } from './planImport';
import { colonnesIgnorees, resumePlan } from './resumeImport';

export const MESSAGE_IMPORT_REFUSE = 'Rôle Lecteur : import CSV refusé.';
export const MESSAGE_IMPORT_VIDE = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_IMPORT_ILLISIBLE =
  "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

/**
 * Le plan à montrer et de quoi le refaire sur les fiches du moment (à la confirmation, une
 * écriture arrivée entre-temps n'est ainsi pas effacée) ; ou la phrase qui dit pourquoi rien.
 */
export type PreparationImport =
  | { plan: PlanImport; planifier: (existantes: readonly Fiche[]) => PlanImport }
  | { message: string };

export async function preparerImport(
  definition: DefinitionModule,
  fichier: Blob,
  droits: DroitsRole,
  lireExistantes: () => Promise<readonly Fiche[]>,
): Promise<PreparationImport> {
  if (!droits.peutEcrire) return { message: MESSAGE_IMPORT_REFUSE };
  try {
    const [entete, ...lignes] = lireLignesCsv(
      decoderCsv(new Uint8Array(await fichier.arrayBuffer())),
    );
    if (!entete || lignes.length === 0) return { message: MESSAGE_IMPORT_VIDE };
    const planifier = (existantes: readonly Fiche[]) =>
      planifierImport(definition, entete, lignes, existantes);
    return { plan: planifier(await lireExistantes()), planifier };
  } catch {
    return { message: MESSAGE_IMPORT_ILLISIBLE };
  }
}

export interface EcritureImport {
  /** Un résultat par donnée, dans l'ordre ; `versionsBase` : celle de chaque mise à jour. */
  enregistrerLot: (
    lot: Record<string, unknown>[],
    versionsBase: (number | undefined)[],
  ) => Promise<ResultatEcriture[]>;
  /** Appelé après chaque lot pour tenir l'écran informé (lignes écrites, total). */
  avancer?: (faites: number, total: number) => void;
}

export interface ResultatImport {
  message: string;
  importees: number;
  /** Faux quand l'écriture a échoué en route : la liste n'est alors pas rechargée. */
  termine: boolean;
}

function rapport(importees: number, refus: readonly string[], plan: PlanImport): string {
  const phrases = [
    `${importees} ligne(s) importée(s) depuis le fichier CSV.`,
    `${resumePlan(plan)}.`,
  ];
  if (refus.length > 0) {
    const raisons = [...new Set(refus.map((r) => r.replace(/\.$/, '')))].join(' ; ');
    phrases.push(`${refus.length} ligne(s) ignorée(s) : ${raisons}.`);
  }
  const colonnes = colonnesIgnorees(plan);
  if (colonnes) phrases.push(colonnes);
  return phrases.join(' ');
}

/** Écrit le plan confirmé dans l'ordre du fichier, par lots (une transaction par lot). */
export async function ecrirePlanImport(
  plan: PlanImport,
  ecriture: EcritureImport,
): Promise<ResultatImport> {
  const operations = [
    ...plan.nouvelles.map((n) => ({ ...n, versionBase: undefined })),
    ...plan.misesAJour,
  ].sort((a, b) => a.numero - b.numero);
  const refus: string[] = [];
  let importees = 0;
  try {
    for (let debut = 0; debut < operations.length; debut += TAILLE_LOT_ECRITURE) {
      const lot = operations.slice(debut, debut + TAILLE_LOT_ECRITURE);
      const resultats = await ecriture.enregistrerLot(
        lot.map((o) => o.donnees),
        lot.map((o) => o.versionBase),
      );
      for (const resultat of resultats) {
        if (resultat.ok) importees++;
        else refus.push(resultat.message || 'enregistrement refusé');
      }
      ecriture.avancer?.(debut + lot.length, operations.length);
    }
  } catch {
    return { message: MESSAGE_IMPORT_ILLISIBLE, importees, termine: false };
  }
  return { message: rapport(importees, refus, plan), importees, termine: true };
}
