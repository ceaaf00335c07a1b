/**
 * File hors ligne d'un appareil secondaire, partagée par les onglets du navigateur. Stockage
 * absent, plein ou refusé : la file reste en mémoire pour cet onglet plutôt que perdue.
 */
import { ecrireStockage, lireStockage } from '../commun/stockageNavigateur';
import { lireMutations, type MutationWifi } from './mutationWifi';

export const CLE_FILE_HORS_LIGNE = 'tandik-wifi-offline-queue';

export class FileHorsLigne {
  private memoire: MutationWifi[] = [];
  private sansStockage: boolean;

  constructor(private readonly local: Storage | null) {
    this.sansStockage = local === null;
  }

  lire(): MutationWifi[] {
    if (this.sansStockage) return [...this.memoire];
    return lireMutations(lireStockage(this.local, CLE_FILE_HORS_LIGNE));
  }

  ecrire(file: MutationWifi[]): void {
    this.memoire = file;
    if (!ecrireStockage(this.local, CLE_FILE_HORS_LIGNE, JSON.stringify(file))) {
      this.sansStockage = true;
    }
  }
}
