/** Ce que la boîte de dialogue de sauvegarde doit faire : exporter, ou restaurer le texte d'un fichier choisi. */
export type DemandeSauvegarde = { mode: 'export' } | { mode: 'restauration'; texteFichier: string };
