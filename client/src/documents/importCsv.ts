/** Import CSV : une fiche par ligne, écrites par lots (une transaction par lot). */
import type { DroitsRole } from '../acces/roles';
import type { ResultatEcriture } from '../donnees/sourceDonnees';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import { lireNombreFrancais } from '../noyau/lectureNombre';
import { estTypeNumerique } from '../noyau/nombres';
import { TAILLE_LOT_ECRITURE } from '../noyau/lotFiches';
import { calculerChamps } from '../noyau/servicesDefinition';
import { decoderCsv, lireLignesCsv, type LigneCsv } from './decoupageCsv';
import { retablirFormule } from './formulesTableur';

export const MESSAGE_IMPORT_REFUSE = 'Rôle Lecteur : import CSV refusé.';
export const MESSAGE_IMPORT_VIDE = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_IMPORT_ILLISIBLE =
  "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

export interface ContexteImport {
  droits: DroitsRole;
  /** Un résultat par fiche du lot, dans l'ordre. */
  enregistrerLot: (lot: Record<string, unknown>[]) => Promise<ResultatEcriture[]>;
  /** Appelé après chaque lot pour tenir l'écran informé (lignes traitées, total). */
  avancer?: (faites: number, total: number) => void;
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

/** Une ligne écartée avant tout enregistrement : une cellule numérique illisible. */
interface NombreIllisible {
  numero: number;
  libelle: string;
  cellule: string;
}

const ILLISIBLES_CITES = 5;

function rapport(
  importees: number,
  refus: string[],
  illisibles: NombreIllisible[],
  colonnesIgnorees: string[],
): string {
  const phrases = [`${importees} ligne(s) importée(s) depuis le fichier CSV.`];
  if (illisibles.length > 0) {
    const cites = illisibles
      .slice(0, ILLISIBLES_CITES)
      .map((i) => `ligne ${i.numero}, ${i.libelle} : « ${i.cellule} »`);
    if (illisibles.length > ILLISIBLES_CITES) cites.push('…');
    phrases.push(
      `${illisibles.length} ligne(s) refusée(s), nombre illisible : ${cites.join(' ; ')}.`,
    );
  }
  if (refus.length > 0) {
    const raisons = [...new Set(refus.map((r) => r.replace(/\.$/, '')))].join(' ; ');
    phrases.push(`${refus.length} ligne(s) ignorée(s) : ${raisons}.`);
  }
  if (colonnesIgnorees.length > 0) {
    phrases.push(`Colonnes sans champ correspondant, ignorées : ${colonnesIgnorees.join(', ')}.`);
  }
  return phrases.join(' ');
}

/**
 * Fiche d'une ligne, valeurs automatiques et calculs compris. Une cellule vide reste vide ; un
 * nombre se lit à la française seulement, sinon la ligne est écartée (premier nombre illisible).
 */
function ficheDeLaLigne(
  definition: DefinitionModule,
  champs: readonly (DefinitionChamp | undefined)[],
  ligne: LigneCsv,
): { donnees: Record<string, unknown> } | { illisible: NombreIllisible } {
  const donnees: Record<string, unknown> = { est_exemple: false };
  for (const [i, champ] of champs.entries()) {
    if (!champ || i >= ligne.cellules.length) continue;
    const cellule = ligne.cellules[i];
    if (estTypeNumerique(champ.type) && cellule !== '') {
      const nombre = lireNombreFrancais(cellule);
      if (nombre === null)
        return { illisible: { numero: ligne.numero, libelle: champ.libelle, cellule } };
      donnees[champ.cle] = nombre;
    } else donnees[champ.cle] = retablirFormule(cellule);
  }
  for (const champ of definition.champs) {
    const valeur = donnees[champ.cle];
    if (champ.auto && (valeur === undefined || valeur === null || valeur === '')) {
      donnees[champ.cle] = champ.auto();
    }
  }
  return { donnees: calculerChamps(definition, donnees) };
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
    const [entete, ...lignes] = lireLignesCsv(
      decoderCsv(new Uint8Array(await fichier.arrayBuffer())),
    );
    if (!entete || lignes.length === 0)
      return { message: MESSAGE_IMPORT_VIDE, importees: 0, termine: true };
    const champs = entete.cellules.map((e) => champDeLaColonne(definition, e));
    const colonnesIgnorees = entete.cellules.filter((e, i) => !champs[i] && e !== '');
    const refus: string[] = [];
    const illisibles: NombreIllisible[] = [];
    for (let debut = 0; debut < lignes.length; debut += TAILLE_LOT_ECRITURE) {
      const lot: Record<string, unknown>[] = [];
      for (const ligne of lignes.slice(debut, debut + TAILLE_LOT_ECRITURE)) {
        const lue = ficheDeLaLigne(definition, champs, ligne);
        if ('illisible' in lue) illisibles.push(lue.illisible);
        else lot.push(lue.donnees);
      }
      for (const resultat of lot.length ? await contexte.enregistrerLot(lot) : []) {
        if (resultat.ok) importees++;
        else refus.push(resultat.message || 'enregistrement refusé');
      }
      contexte.avancer?.(Math.min(debut + TAILLE_LOT_ECRITURE, lignes.length), lignes.length);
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
