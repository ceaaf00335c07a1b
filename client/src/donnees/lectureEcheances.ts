/**
 * Échéances lues par la couture de données : la base locale sur le poste principal, la copie
 * de l'appareil maître sur un téléphone. Seules les fiches réelles comptent.
 */
import { catalogueModules } from '../noyau/catalogueModules';
import { calculerEcheances, type GroupeEcheances } from '../noyau/echeances';
import type { SourceDonnees } from './sourceDonnees';

const modulesSurveilles = catalogueModules.filter((m) => (m.echeances ?? []).length > 0);

export async function lireEcheances(
  donnees: SourceDonnees,
  aujourdHui: Date,
  joursAvantEcheance: number,
): Promise<GroupeEcheances[]> {
  const tables = Object.fromEntries(
    await Promise.all(
      modulesSurveilles.map(async (m) => [m.table, await donnees.lireFiches(m.table, false)]),
    ),
  );
  return calculerEcheances(tables, aujourdHui, joursAvantEcheance);
}
