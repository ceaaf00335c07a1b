/**
 * Bulletin de paie : identité du salarié encadrée (bulletin et dossier retrouvé par matricule),
 * puis les rubriques de paie, montants alignés à droite.
 */
import { estMonetaire, estNumerique } from '../commun/champsMonetaires';
import { valeurAffichee } from '../commun/valeurCellule';
import { dateDuJour } from '../noyau/dates';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import type { Structure } from '../noyau/structure';
import type { AlignementCellule } from './alignement';
import { champNom } from './champsSalarie';
import type { DescriptionDocument } from './descriptionDocument';

/** Dossier du salarié quand il est retrouvé : il complète l'identité du bulletin. */
export interface DossierRetrouve {
  definition: DefinitionModule;
  fiche: Fiche;
}

const texteChamp = (champ: DefinitionChamp, fiche: Fiche, devise: string) =>
  valeurAffichee(champ, fiche[champ.cle] ?? (estMonetaire(champ) ? 0 : ''), devise).trim() || '—';

/** Champs d'identité du dossier : ni argent, ni note libre, ni statut, ni ce que le bulletin dit déjà. */
const champsIdentiteDossier = (dossier: DefinitionModule, dejaDits: readonly string[]) =>
  dossier.champs.filter(
    (c) =>
      !estNumerique(c) &&
      c.type !== 'calcule' &&
      c.type !== 'textarea' &&
      c.type !== 'statut' &&
      !dejaDits.includes(c.cle),
  );

export function decrireBulletin(
  definition: DefinitionModule,
  fiche: Fiche,
  dossier: DossierRetrouve | undefined,
  devise: string,
  structure: Structure,
): DescriptionDocument {
  const nom = champNom(definition);
  const clesIdentite = [
    definition.champCle,
    definition.champPeriode,
    definition.champLien,
    nom?.cle,
  ].filter((c): c is string => !!c);
  const champ = (cle: string) => definition.champs.find((c) => c.cle === cle);
  const identite = clesIdentite
    .map(champ)
    .filter((c): c is DefinitionChamp => !!c)
    .map((c): [string, string] => [c.libelle, texteChamp(c, fiche, devise)]);
  const complement = dossier
    ? champsIdentiteDossier(dossier.definition, [dossier.definition.champCle, ...clesIdentite]).map(
        (c): [string, string] => [c.libelle, texteChamp(c, dossier.fiche, devise)],
      )
    : [];
  const rubriques = definition.champs.filter((c) => !clesIdentite.includes(c.cle));
  const periode = definition.champPeriode ? String(fiche[definition.champPeriode] ?? '') : '';
  const aDroite: AlignementCellule = { h: 'right', v: 'middle', pad: 'normal' };
  const aGauche: AlignementCellule = { h: 'left', v: 'middle', pad: 'normal' };
  return {
    titre: periode ? `${definition.objetCentral} — ${periode}` : definition.objetCentral,
    reference: String(fiche[definition.champCle] ?? '') || fiche.id.slice(0, 8),
    dateDocument: dateDuJour(),
    structure,
    encadre: [...identite, ...complement],
    entetes: ['Rubrique de paie', 'Montant / Information'],
    lignes: rubriques.map((c) => [c.libelle, texteChamp(c, fiche, devise)]),
    largeursColonnes: ['45%', '55%'],
    alignements: ['left', 'right'],
    alignementsCellules: rubriques.map((c) => [aGauche, estNumerique(c) ? aDroite : aGauche]),
    densiteTableau: 'normal',
    signable: true,
    orientation: 'portrait',
  };
}
