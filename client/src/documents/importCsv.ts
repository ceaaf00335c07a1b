/** Import CSV : une fiche par ligne, enregistrée par le chemin d'écriture de l'espace de travail. */
import type { DroitsRole } from '../acces/roles';
import type { ResultatEcriture } from '../donnees/sourceDonnees';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import { calculerChamps } from '../noyau/servicesDefinition';
import { decoderCsv, decouperLigneCsv, lignesCsv } from './decoupageCsv';
import { retablirFormule } from './formulesTableur';

export const MESSAGE_IMPORT_REFUSE = 'Rôle Lecteur : import CSV refusé.';
export const MESSAGE_IMPORT_VIDE = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_IMPORT_ILLISIBLE =
  "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

export interface ContexteImport {
  droits: DroitsRole;
  enregistrer: (donnees: Record<string, unknown>) => Promise<ResultatEcriture>;
  /** Appelé pendant l'import pour tenir l'écran informé (lignes traitées, total). */
  avancer?: (faites: number, total: number) => void;
}

const TYPES_NUMERIQUES = ['entier', 'decimal', 'montant'];

/** Nombre d'une cellule : espaces retirés, première virgule lue comme point ; illisible → null. */
export function nombreCsv(cellule: string): number | null {
  const n = Number(cellule.replace(/\s/g, '').replace(',', '.'));
  return cellule.trim() !== '' && Number.isFinite(n) ? n : null;
}

function champDeLaColonne(
  definition: DefinitionModule,
  entete: string,
): DefinitionChamp | undefined {
  const cherche = entete.toLowerCase();
  return definition.champs.find(
    (c) => c.cle.toLowerCase() === cherche || c.libelle.toLowerCase() === cherche,
  );
}

function rapport(
  importees: number,
  refus: string[],
  illisibles: number,
  colonnesIgnorees: string[],
): string {
  const phrases = [`${importees} ligne(s) importée(s) depuis le fichier CSV.`];
  if (refus.length > 0) {
    const raisons = [...new Set(refus.map((r) => r.replace(/\.$/, '')))].join(' ; ');
    phrases.push(`${refus.length} ligne(s) ignorée(s) : ${raisons}.`);
  }
  if (illisibles > 0) {
    phrases.push(
      `${illisibles} valeur(s) numérique(s) illisible(s) ou vide(s) remplacée(s) par 0.`,
    );
  }
  if (colonnesIgnorees.length > 0) {
    phrases.push(`Colonnes sans champ correspondant, ignorées : ${colonnesIgnorees.join(', ')}.`);
  }
  return phrases.join(' ');
}

export interface ResultatImport {
  message: string;
  importees: number;
  /** Faux quand la lecture a échoué en route : la liste n'est alors pas rechargée. */
  termine: boolean;
}

export async function importerCsv(
  definition: DefinitionModule,
  fichier: Blob,
  contexte: ContexteImport,
): Promise<ResultatImport> {
  if (!contexte.droits.peutEcrire)
    return { message: MESSAGE_IMPORT_REFUSE, importees: 0, termine: true };
  let importees = 0;
  try {
    const texte = decoderCsv(new Uint8Array(await fichier.arrayBuffer()));
    const lignes = lignesCsv(texte);
    if (lignes.length < 2) return { message: MESSAGE_IMPORT_VIDE, importees: 0, termine: true };
    const separateur = lignes[0].includes(';') ? ';' : ',';
    const entetes = decouperLigneCsv(lignes[0], separateur);
    const champs = entetes.map((e) => champDeLaColonne(definition, e));
    const colonnesIgnorees = entetes.filter((e, i) => !champs[i] && e !== '');
    const refus: string[] = [];
    let illisibles = 0;
    const total = lignes.length - 1;
    for (let n = 1; n < lignes.length; n++) {
      const cellules = decouperLigneCsv(lignes[n], separateur);
      const donnees: Record<string, unknown> = { est_exemple: false };
      champs.forEach((champ, i) => {
        if (!champ || i >= cellules.length) return;
        if (TYPES_NUMERIQUES.includes(champ.type)) {
          const nombre = nombreCsv(cellules[i]);
          if (nombre === null) illisibles++;
          donnees[champ.cle] = nombre ?? 0;
        } else donnees[champ.cle] = retablirFormule(cellules[i]);
      });
      for (const champ of definition.champs) {
        const valeur = donnees[champ.cle];
        if (champ.auto && (valeur === undefined || valeur === null || valeur === '')) {
          donnees[champ.cle] = champ.auto();
        }
      }
      const resultat = await contexte.enregistrer(calculerChamps(definition, donnees));
      if (resultat.ok) importees++;
      else refus.push(resultat.message || 'enregistrement refusé');
      contexte.avancer?.(n, total);
    }
    return {
      message: rapport(importees, refus, illisibles, colonnesIgnorees),
      importees,
      termine: true,
    };
  } catch {
    return { message: MESSAGE_IMPORT_ILLISIBLE, importees, termine: false };
  }
}
