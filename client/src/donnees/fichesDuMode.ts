/** Vue de l'espace de travail sur les données : un auteur et un mode fixés une fois. */
import type { Fiche } from '../noyau/fiche';
import type { Auteur, ResultatEcriture, ResultatSuppression, SourceDonnees } from './sourceDonnees';

export interface FichesDuMode {
  lire(table: string): Promise<Fiche[]>;
  /** Fiches pour peindre l'écran avant que la table entière soit lue (`lirePremieresFiches`). */
  lirePremieres(table: string, nombre: number): Promise<Fiche[]>;
  enregistrer(
    table: string,
    valeurs: Record<string, unknown>,
    versionBase?: number,
  ): Promise<ResultatEcriture>;
  enregistrerLot(
    table: string,
    lot: readonly Record<string, unknown>[],
    versionsBase?: readonly (number | undefined)[],
  ): Promise<ResultatEcriture[]>;
  supprimer(table: string, ids: readonly string[]): Promise<ResultatSuppression>;
}

export function fichesDuMode(donnees: SourceDonnees, auteur: Auteur): FichesDuMode {
  return {
    lire: (table) => donnees.lireFiches(table, auteur.formation),
    lirePremieres: (table, nombre) => donnees.lirePremieresFiches(table, auteur.formation, nombre),
    enregistrer: (table, valeurs, versionBase) =>
      donnees.enregistrerFiche(table, valeurs, auteur, versionBase),
    enregistrerLot: (table, lot, versionsBase) =>
      donnees.enregistrerLot(table, lot, auteur, versionsBase),
    supprimer: (table, ids) => donnees.supprimerFiches(table, ids, auteur),
  };
}
