/**
 * Ce qu'un fichier CSV fera d'un module, calculé sans rien écrire : fiches nouvelles, fiches
 * existantes (même clé) mises à jour ou inchangées, lignes refusées avec leur numéro. Ainsi un
 * export réimporté tel quel ne crée ni ne modifie rien.
 */
import { normaliserCle } from '../noyau/clesUniques';
import { isoVersAffichage } from '../noyau/dates';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { lireNombreFrancais } from '../noyau/lectureNombre';
import { estTypeNumerique } from '../noyau/nombres';
import { calculerChamps } from '../noyau/servicesDefinition';
import type { LigneCsv } from './decoupageCsv';
import { retablirFormule } from './formulesTableur';

export interface LigneRefusee {
  numero: number;
  /** Raison courte, reprise dans le résumé. */
  motif: string;
  /** Ce qui a été lu, pour retrouver la cellule en cause. */
  detail: string;
}

export interface CreationImport {
  numero: number;
  donnees: Record<string, unknown>;
}

/** `donnees` porte l'`id` de la fiche existante. */
export interface MiseAJourImport {
  numero: number;
  /** Version lue au moment de l'aperçu : une modification arrivée depuis est un conflit. */
  versionBase: number;
  donnees: Record<string, unknown>;
}

export interface PlanImport {
  nouvelles: CreationImport[];
  misesAJour: MiseAJourImport[];
  inchangees: number;
  refusees: LigneRefusee[];
  colonnesIgnorees: string[];
}

export const lignesAEcrire = (plan: PlanImport) => plan.nouvelles.length + plan.misesAJour.length;

export const MOTIF_NOMBRE_ILLISIBLE = 'nombre illisible';
export const MOTIF_CLE_EN_DOUBLE = 'clé en double dans le fichier';
export const MOTIF_CLE_AMBIGUE = 'clé portée par plusieurs fiches';

function champDeLaColonne(
  definition: DefinitionModule,
  entete: string,
): DefinitionChamp | undefined {
  const cherche = entete.toLowerCase();
  return definition.champs.find(
    (c) => c.cle.toLowerCase() === cherche || c.libelle.toLowerCase() === cherche,
  );
}

const DATE_COURTE = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/;

/** « 2/3/2023 » ou « 2023-03-02 » (réécrits par un tableur) se lisent « 02/03/2023 ». */
function lireDate(texte: string): string {
  const affichee = isoVersAffichage(texte);
  const morceaux = DATE_COURTE.exec(affichee);
  if (!morceaux) return affichee;
  const [, jj, mm, aaaa] = morceaux;
  return `${jj.padStart(2, '0')}/${mm.padStart(2, '0')}/${aaaa}`;
}

/** Valeur ramenée à la forme que l'import lit : une fiche et sa ligne exportée se rejoignent. */
function valeurComparable(champ: DefinitionChamp, valeur: unknown): unknown {
  if (valeur === undefined || valeur === null) return '';
  if (typeof valeur !== 'string') return valeur;
  const texte = valeur.replace(/\r\n?/g, '\n').trim();
  if (estTypeNumerique(champ.type)) return lireNombreFrancais(texte) ?? texte;
  return champ.type === 'date' ? lireDate(texte) : texte;
}

type LectureLigne =
  { valeurs: Record<string, unknown> } | { illisible: { libelle: string; cellule: string } };

/**
 * Valeurs des colonnes reconnues, une cellule vide restant vide. Une cellule absente au bout
 * d'une ligne courte ne dit rien du champ ; un nombre se lit à la française, sinon la ligne
 * est refusée.
 */
function lireLigne(
  champs: readonly (DefinitionChamp | undefined)[],
  ligne: LigneCsv,
): LectureLigne {
  const valeurs: Record<string, unknown> = {};
  for (const [i, champ] of champs.entries()) {
    if (!champ || i >= ligne.cellules.length) continue;
    const cellule = ligne.cellules[i];
    if (estTypeNumerique(champ.type) && cellule !== '') {
      const nombre = lireNombreFrancais(cellule);
      if (nombre === null) return { illisible: { libelle: champ.libelle, cellule } };
      valeurs[champ.cle] = nombre;
    } else if (champ.type === 'date') valeurs[champ.cle] = lireDate(cellule);
    else valeurs[champ.cle] = retablirFormule(cellule);
  }
  return { valeurs };
}

/** Nouvelle fiche : valeurs automatiques des champs restés vides, puis calculs. */
function nouvelleFiche(
  definition: DefinitionModule,
  valeurs: Record<string, unknown>,
): Record<string, unknown> {
  const donnees: Record<string, unknown> = { ...valeurs, est_exemple: false };
  for (const champ of definition.champs) {
    const valeur = donnees[champ.cle];
    if (champ.auto && (valeur === undefined || valeur === null || valeur === '')) {
      donnees[champ.cle] = champ.auto();
    }
  }
  return calculerChamps(definition, donnees);
}

/**
 * Fiche existante recouverte par la ligne, ou null quand aucune valeur saisie ne change. La clé
 * garde l'écriture de la fiche (la casse de la ligne ne compte pas) ; les champs calculés
 * suivent les autres et ne décident pas à eux seuls d'une mise à jour.
 */
function ficheMiseAJour(
  definition: DefinitionModule,
  existante: Fiche,
  valeurs: Record<string, unknown>,
): Record<string, unknown> | null {
  const change = definition.champs.some(
    (c) =>
      c.type !== 'calcule' &&
      c.cle !== definition.champCle &&
      c.cle in valeurs &&
      valeurComparable(c, valeurs[c.cle]) !== valeurComparable(c, existante[c.cle]),
  );
  if (!change) return null;
  const metier = Object.fromEntries(definition.champs.map((c) => [c.cle, existante[c.cle]]));
  return calculerChamps(definition, {
    ...metier,
    ...valeurs,
    [definition.champCle]: existante[definition.champCle],
    id: existante.id,
    est_exemple: false,
  });
}

function indexerParCle(definition: DefinitionModule, fiches: readonly Fiche[]) {
  const index = new Map<string, Fiche[]>();
  for (const fiche of fiches) {
    const cle = normaliserCle(fiche[definition.champCle]);
    if (cle === '') continue;
    const deMemeCle = index.get(cle);
    if (deMemeCle) deMemeCle.push(fiche);
    else index.set(cle, [fiche]);
  }
  return index;
}

/**
 * Clé que le catalogue propose pour une ligne qui n'en a pas, rendue libre : la proposition (tirée
 * de l'horloge) peut se répéter d'une ligne à l'autre ou tomber sur une fiche déjà enregistrée.
 */
function cleRendueLibre(proposee: string, prise: (cle: string) => boolean): string {
  let cle = proposee;
  for (let n = 2; prise(normaliserCle(cle)); n++) cle = `${proposee}-${n}`;
  return cle;
}

/** Plan d'import de `lignes` (en-tête à part) face aux fiches déjà enregistrées du module. */
export function planifierImport(
  definition: DefinitionModule,
  entete: LigneCsv,
  lignes: readonly LigneCsv[],
  existantes: readonly Fiche[],
): PlanImport {
  const champs = entete.cellules.map((e) => champDeLaColonne(definition, e));
  const plan: PlanImport = {
    nouvelles: [],
    misesAJour: [],
    inchangees: 0,
    refusees: [],
    colonnesIgnorees: entete.cellules.filter((e, i) => !champs[i] && e !== ''),
  };
  const parCle = indexerParCle(definition, existantes);
  const vues = new Map<string, number>();
  for (const ligne of lignes) {
    const lue = lireLigne(champs, ligne);
    if ('illisible' in lue) {
      const { libelle, cellule } = lue.illisible;
      plan.refusees.push({
        numero: ligne.numero,
        motif: MOTIF_NOMBRE_ILLISIBLE,
        detail: `${libelle} : « ${cellule} »`,
      });
      continue;
    }
    const texteCle = String(lue.valeurs[definition.champCle] ?? '');
    const cle = normaliserCle(texteCle);
    if (cle === '') {
      const donnees = nouvelleFiche(definition, lue.valeurs);
      const proposee = String(donnees[definition.champCle] ?? '');
      if (proposee) {
        const libre = cleRendueLibre(proposee, (c) => parCle.has(c) || vues.has(c));
        donnees[definition.champCle] = libre;
        vues.set(normaliserCle(libre), ligne.numero);
      }
      plan.nouvelles.push({ numero: ligne.numero, donnees });
      continue;
    }
    const premiere = vues.get(cle);
    if (premiere !== undefined) {
      plan.refusees.push({
        numero: ligne.numero,
        motif: MOTIF_CLE_EN_DOUBLE,
        detail: `« ${texteCle} » déjà à la ligne ${premiere}`,
      });
      continue;
    }
    vues.set(cle, ligne.numero);
    const deMemeCle = parCle.get(cle) ?? [];
    if (deMemeCle.length > 1) {
      plan.refusees.push({
        numero: ligne.numero,
        motif: MOTIF_CLE_AMBIGUE,
        detail: `« ${texteCle} » : ${deMemeCle.length} fiches`,
      });
    } else if (deMemeCle.length === 0) {
      plan.nouvelles.push({
        numero: ligne.numero,
        donnees: nouvelleFiche(definition, lue.valeurs),
      });
    } else {
      const existante = deMemeCle[0];
      const donnees = ficheMiseAJour(definition, existante, lue.valeurs);
      if (!donnees) plan.inchangees++;
      else
        plan.misesAJour.push({
          numero: ligne.numero,
          versionBase: existante.version_enregistrement,
          donnees,
        });
    }
  }
  return plan;
}
