/**
 * Dossier complet d'un salarié : sa fiche, puis chaque module qui s'y rattache par matricule
 * (contrats, congés, bulletins de l'année choisie, suivis), une section titrée par module.
 */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import type { Structure } from '../noyau/structure';
import { preferencesAlignementParDefaut } from './alignement';
import { comparerParMatricule } from './bulletinsDuMois';
import { champNom, fichesDuSalarie, matriculeDe } from './champsSalarie';
import type { DossierRetrouve } from './decrireBulletin';
import { decrireFiche } from './decrireFiche';
import { decrireListe } from './decrireListe';
import type { DescriptionDocument } from './descriptionDocument';
import { moisDateFiche, moisFiche } from './periodeMois';

export interface FichesModule {
  definition: DefinitionModule;
  fiches: readonly Fiche[];
}

export interface DossierComplet {
  parties: DescriptionDocument[];
  /** Fiches d'un module à période dont ni la période ni la date ne disent l'année. */
  illisibles: Fiche[];
}

/** Année d'une fiche : celle de sa période, sinon celle de sa date ; `null` si aucune ne se lit. */
const anneeFiche = (definition: DefinitionModule, fiche: Fiche) =>
  (moisFiche(definition, fiche) ?? moisDateFiche(definition, fiche))?.annee ?? null;

export const titreDossier = (definition: DefinitionModule, fiche: Fiche) =>
  `Dossier complet — ${String(fiche[champNom(definition)?.cle ?? ''] ?? '').trim() || matriculeDe(definition, fiche)}`;

export function decrireDossierSalarie(
  dossier: DossierRetrouve,
  rattaches: readonly FichesModule[],
  annee: number,
  devise: string,
  structure: Structure,
): DossierComplet {
  const matricule = matriculeDe(dossier.definition, dossier.fiche);
  const illisibles: Fiche[] = [];
  const sections = rattaches.map(({ definition, fiches }) => {
    let retenues = fichesDuSalarie(definition, fiches, matricule);
    if (definition.champPeriode) {
      illisibles.push(...retenues.filter((f) => anneeFiche(definition, f) === null));
      retenues = retenues.filter((f) => anneeFiche(definition, f) === annee);
    }
    const titre = definition.champPeriode ? `${definition.nom} — ${annee}` : definition.nom;
    const section = decrireListe(
      definition,
      [...retenues].sort(comparerParMatricule(definition)),
      titre,
      'portrait',
      preferencesAlignementParDefaut(),
      devise,
      structure,
    );
    return retenues.length > 0
      ? { ...section, signable: false }
      : {
          ...section,
          entetes: [definition.objetCentral],
          lignes: [['Aucune fiche enregistrée pour ce salarié.']],
          alignementsEntetes: undefined,
          alignementsCellules: undefined,
          alignements: undefined,
          signable: false,
        };
  });
  const fiche = {
    ...decrireFiche(
      dossier.definition,
      dossier.fiche,
      titreDossier(dossier.definition, dossier.fiche),
      'portrait',
      devise,
      structure,
    ),
    signable: false,
  };
  const parties = [fiche, ...sections];
  parties[parties.length - 1] = { ...parties[parties.length - 1], signable: true };
  return { parties, illisibles };
}
