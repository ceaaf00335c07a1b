/**
 * Ce que disent d'un salarié son dossier et ses contrats réunis : identité, poste, catégorie, dates
 * d'emploi. Chaque rubrique est décrite comme donnée (où la lire dans le dossier, où dans le
 * contrat) ; le dossier l'emporte, le contrat comble ce qu'il ne porte pas.
 */
import { dateIsoDuJour, verifierDate } from '../noyau/dates';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { module1 } from '../noyau/modules/module1';
import { module2 } from '../noyau/modules/module2';
import { texteValeurRogne } from '../noyau/texteValeur';

export interface SourcesEmploi {
  dossiers: DefinitionModule;
  contrats: DefinitionModule;
  /** Statuts du dossier qui disent que le salarié est parti. */
  statutsDossierSorti: readonly string[];
  /** Statuts d'un contrat qui disent qu'il a pris fin avant son échéance. */
  statutsContratRompu: readonly string[];
  champStatutContrat: string;
  champDebutContrat: string;
  champFinContrat: string;
}

export const SOURCES_EMPLOI: SourcesEmploi = {
  dossiers: module1,
  contrats: module2,
  statutsDossierSorti: ['Sorti'],
  statutsContratRompu: ['Résilié'],
  champStatutContrat: 'statut',
  champDebutContrat: 'date_debut',
  champFinContrat: 'date_fin',
};

/** Où lire chaque rubrique : clé du dossier, sinon clé du dernier contrat. */
const RUBRIQUES = {
  matricule: { dossier: 'matricule_rh', contrat: 'matricule_rh' },
  nom: { dossier: 'nom_complet', contrat: 'nom_complet' },
  naissance: { dossier: 'date_naissance' },
  nationalite: { dossier: 'nationalite' },
  poste: { dossier: 'poste' },
  categorie: { dossier: 'categorie_pro', contrat: 'categorie_pro' },
  typeContrat: { contrat: 'type_contrat', dossier: 'type_contrat' },
  statut: { dossier: 'statut' },
  embauche: { dossier: 'date_embauche' },
  sortieNotee: { dossier: 'date_sortie' },
} as const satisfies Record<string, { dossier: string; contrat?: string }>;

export type Rubrique = keyof typeof RUBRIQUES;

export interface DossierEmploi {
  valeurs: Record<Rubrique, string>;
  /** Début de l'emploi : embauche au dossier, sinon le plus ancien contrat. */
  debut: string;
  /** Fin de l'emploi connue (au dossier, ou échéance passée d'un contrat fini) ; jamais devinée. */
  sortie: string;
  /** Le salarié a quitté l'organisme : certificat de travail plutôt qu'attestation. */
  parti: boolean;
}

/** « JJ/MM/AAAA » en « AAAA-MM-JJ » comparable ; vide pour une date illisible. */
export function dateComparable(valeur: unknown): string {
  const r = verifierDate(texteValeurRogne(valeur));
  return r.valide ? r.iso : '';
}

/** Contrats rattachés au matricule, du plus ancien au plus récent (par prise d'effet). */
export function contratsDuSalarie(
  matricule: string,
  contrats: readonly Fiche[],
  s: SourcesEmploi = SOURCES_EMPLOI,
): Fiche[] {
  const lien = s.contrats.champLien ?? 'matricule_rh';
  return contrats
    .filter((c) => texteValeurRogne(c[lien]) === matricule)
    .sort((a, b) =>
      dateComparable(a[s.champDebutContrat]).localeCompare(dateComparable(b[s.champDebutContrat])),
    );
}

export function lireDossierEmploi(
  dossier: Fiche | undefined,
  contrats: readonly Fiche[],
  maintenant: Date = new Date(),
  s: SourcesEmploi = SOURCES_EMPLOI,
): DossierEmploi {
  const dernier = contrats.at(-1);
  const valeurs = {} as Record<Rubrique, string>;
  for (const [rubrique, ou] of Object.entries(RUBRIQUES) as [
    Rubrique,
    { dossier: string; contrat?: string },
  ][]) {
    valeurs[rubrique] =
      texteValeurRogne(dossier?.[ou.dossier]) ||
      (ou.contrat ? texteValeurRogne(dernier?.[ou.contrat]) : '');
  }
  const aujourdhui = dateIsoDuJour(maintenant);
  const finContrat = dateComparable(dernier?.[s.champFinContrat]);
  const echeancePassee = finContrat !== '' && finContrat <= aujourdhui;
  const contratFini =
    dernier !== undefined &&
    (s.statutsContratRompu.includes(texteValeurRogne(dernier[s.champStatutContrat])) ||
      echeancePassee);
  const parti = s.statutsDossierSorti.includes(valeurs.statut) || contratFini;
  return {
    valeurs,
    debut: valeurs.embauche || texteValeurRogne(contrats[0]?.[s.champDebutContrat]),
    // Une échéance encore à venir n'est pas une sortie : elle est demandée, pas reprise.
    sortie:
      valeurs.sortieNotee ||
      (parti && echeancePassee ? texteValeurRogne(dernier?.[s.champFinContrat]) : ''),
    parti,
  };
}
