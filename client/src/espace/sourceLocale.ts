/** Données de l'appareil principal (ou de tout appareil en entraînement) : la base IndexedDB locale. */
import { enregistrerFiche, lireFichesDuMode, supprimerFiches } from '../noyau/fiches';
import type { SourceDonnees } from './sourceDonnees';

export function sourceLocale(utilisateur: string, formation: boolean): SourceDonnees {
  return {
    lire: (table) => lireFichesDuMode(table, formation),
    async enregistrer(table, donnees) {
      return { ok: true, fiche: await enregistrerFiche(table, donnees, utilisateur, formation) };
    },
    async supprimer(table, ids) {
      return { ok: true, nombre: await supprimerFiches(table, ids, utilisateur) };
    },
  };
}
