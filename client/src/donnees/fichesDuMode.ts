/** Vue de l'espace de travail sur les données : un auteur et un mode fixés une fois. */
import type { Fiche } from '../noyau/fiche';
import type {
  Auteur,
  FichesEnMemoire,
  ResultatEcriture,
  ResultatSuppression,
  SourceDonnees,
} from './sourceDonnees';

export interface FichesDuMode {
  lire(table: string): Promise<Fiche[]>;
  /** Début de la liste de `lire`, pour peindre l'écran avant que la table entière soit lue. */
  lirePremieres(table: string, nombre: number): Promise<Fiche[]>;
  /** Ce qui se montre sans attendre : la liste entière, son début, ou rien. */
  enMemoire(table: string): FichesEnMemoire | undefined;
  enregistrer(
    table: string,
    valeurs: Record<string, unknown>,
    versionBase?: number,
  ): Promise<ResultatEcriture>;
  supprimer(table: string, ids: readonly string[]): Promise<ResultatSuppression>;
}

export function fichesDuMode(donnees: SourceDonnees, auteur: Auteur): FichesDuMode {
  return {
    lire: (table) => donnees.lireFiches(table, auteur.formation),
    lirePremieres: (table, nombre) => donnees.lirePremieresFiches(table, auteur.formation, nombre),
    enMemoire: (table) => donnees.fichesEnMemoire?.(table, auteur.formation),
    enregistrer: (table, valeurs, versionBase) =>
      donnees.enregistrerFiche(table, valeurs, auteur, versionBase),
    supprimer: (table, ids) => donnees.supprimerFiches(table, ids, auteur),
  };
}
