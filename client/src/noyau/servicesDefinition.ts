import type { DefinitionModule, ValeursFiche } from './definitions';

export interface ValeurIndicateur {
  libelle: string;
  estMontant: boolean;
  valeur: number;
}

/**
 * Valeurs proposées pour une nouvelle fiche, champ par champ dans l'ordre du formulaire. Une date
 * n'est proposée que si le module la juge sensée (prise d'effet, paiement) : une date de
 * naissance ou d'échéance au jour même inventerait un fait.
 */
export function valeursParDefaut(definition: DefinitionModule): Record<string, string> {
  const valeurs: Record<string, string> = {};
  for (const champ of definition.champs) {
    if (champ.auto) valeurs[champ.cle] = champ.auto();
    else if ((champ.type === 'select' || champ.type === 'statut') && champ.options?.length) {
      valeurs[champ.cle] = champ.options[0];
    } else valeurs[champ.cle] = '';
  }
  return valeurs;
}

/** Recalcule les champs calculés dans l'ordre : une formule voit les résultats précédents. */
export function calculerChamps<T extends ValeursFiche>(
  definition: DefinitionModule,
  valeurs: T,
): T {
  const resultat: ValeursFiche = { ...valeurs };
  for (const champ of definition.champs) {
    if (champ.type === 'calcule' && champ.calcule) resultat[champ.cle] = champ.calcule(resultat);
  }
  return resultat as T;
}

/** Chiffres clés de la liste que l'espace de travail affiche. */
export function evaluerIndicateurs(
  definition: DefinitionModule,
  fiches: readonly ValeursFiche[],
): ValeurIndicateur[] {
  return definition.indicateurs.map((indicateur) => ({
    libelle: indicateur.libelle,
    estMontant: indicateur.estMontant ?? false,
    valeur: indicateur.formule(fiches),
  }));
}
