/**
 * Échéances lues par la couture de données : la base locale sur le poste principal, la copie
 * de l'appareil maître sur un téléphone. Seules les fiches réelles comptent.
 */
import { catalogueModules } from '../noyau/catalogueModules';
import { dateDuJour } from '../noyau/dates';
import {
  assemblerEcheances,
  echeancesDuModule,
  type EcheancesModule,
  type GroupeEcheances,
} from '../noyau/echeances';
import type { Fiche } from '../noyau/fiche';
import type { SourceDonnees } from './sourceDonnees';

const modulesSurveilles = catalogueModules.filter((m) => (m.echeances ?? []).length > 0);

// Une liste rendue par la source mise en mémoire reste la même, figée, tant que sa table ne
// change pas : son résultat sert de nouveau le même jour avec le même réglage, et une écriture
// ne fait recalculer que le module touché.
const dejaCalculees = new WeakMap<readonly Fiche[], { cle: string; resultat: EcheancesModule }>();

export async function lireEcheances(
  donnees: SourceDonnees,
  aujourdHui: Date,
  joursAvantEcheance: number,
): Promise<GroupeEcheances[]> {
  const cle = `${dateDuJour(aujourdHui)}|${joursAvantEcheance}`;
  const listes = await Promise.all(
    modulesSurveilles.map((m) => donnees.lireFiches(m.table, false)),
  );
  return assemblerEcheances(
    modulesSurveilles.map((definition, rang) => {
      const fiches = listes[rang];
      const connue = dejaCalculees.get(fiches);
      if (connue?.cle === cle) return connue.resultat;
      const resultat = echeancesDuModule(definition, fiches, aujourdHui, joursAvantEcheance);
      if (Object.isFrozen(fiches)) dejaCalculees.set(fiches, { cle, resultat });
      return resultat;
    }),
  );
}
