/**
 * Registre unique du personnel : tous les salariés par ordre d'embauche, ce qui manque au dossier
 * pris dans ses contrats, l'effectif compté au bas de chaque page.
 */
import { dateDuJour } from '../noyau/dates';
import type { Fiche } from '../noyau/fiche';
import type { Structure } from '../noyau/structure';
import type { DescriptionDocument } from './descriptionDocument';
import {
  contratsDuSalarie,
  dateComparable,
  lireDossierEmploi,
  SOURCES_EMPLOI,
  type DossierEmploi,
  type Rubrique,
} from './dossierEmploi';
import type { Orientation } from './orientation';

interface ColonneRegistre {
  entete: string;
  valeur: Rubrique | 'debut' | 'sortie';
  largeur: number;
  /** Colonne imprimée seulement quand au moins un salarié la renseigne. */
  siNotee?: boolean;
}

const COLONNES: readonly ColonneRegistre[] = [
  { entete: 'Matricule', valeur: 'matricule', largeur: 13 },
  { entete: 'Nom et prénoms', valeur: 'nom', largeur: 15 },
  { entete: 'Date de naissance', valeur: 'naissance', largeur: 9 },
  { entete: 'Nationalité', valeur: 'nationalite', largeur: 9, siNotee: true },
  { entete: 'Poste occupé', valeur: 'poste', largeur: 14 },
  { entete: 'Catégorie', valeur: 'categorie', largeur: 12 },
  { entete: "Date d'embauche", valeur: 'debut', largeur: 9 },
  { entete: 'Date de sortie', valeur: 'sortie', largeur: 9 },
  { entete: 'Type de contrat', valeur: 'typeContrat', largeur: 10 },
];

const lire = (d: DossierEmploi, c: ColonneRegistre) =>
  c.valeur === 'debut' || c.valeur === 'sortie' ? d[c.valeur] : d.valeurs[c.valeur];

/** Salariés dans l'ordre d'embauche (les dates illisibles à la fin), puis par matricule. */
export function dossiersDuRegistre(
  dossiers: readonly Fiche[],
  contrats: readonly Fiche[],
  maintenant: Date = new Date(),
): DossierEmploi[] {
  const lien = SOURCES_EMPLOI.dossiers.champCle;
  const cle = (d: DossierEmploi) => dateComparable(d.debut) || '9999';
  return dossiers
    .map((f) =>
      lireDossierEmploi(f, contratsDuSalarie(String(f[lien] ?? ''), contrats), maintenant),
    )
    .sort(
      (a, b) =>
        cle(a).localeCompare(cle(b)) || a.valeurs.matricule.localeCompare(b.valeurs.matricule),
    );
}

export function decrireRegistre(
  dossiers: readonly Fiche[],
  contrats: readonly Fiche[],
  structure: Structure,
  orientation: Orientation,
  maintenant: Date = new Date(),
): DescriptionDocument {
  const salaries = dossiersDuRegistre(dossiers, contrats, maintenant);
  const colonnes = COLONNES.filter((c) => !c.siNotee || salaries.some((s) => lire(s, c) !== ''));
  const part = 100 / colonnes.reduce((somme, c) => somme + c.largeur, 0);
  return {
    titre: 'Registre unique du personnel',
    dateDocument: dateDuJour(maintenant),
    structure,
    entetes: colonnes.map((c) => c.entete),
    lignes: salaries.map((s) => colonnes.map((c) => lire(s, c) || '—')),
    largeursColonnes: colonnes.map((c) => `${(c.largeur * part).toFixed(2)}%`),
    densiteTableau: 'compact',
    signable: true,
    orientation,
    totalParPage: 'Effectif',
  };
}
