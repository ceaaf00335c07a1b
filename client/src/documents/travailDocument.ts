/** Le bouton qui a lancé le travail en cours : lui seul se montre occupé. */
export type TravailDocument =
  | 'pdf-fiche'
  | 'pdf-selection'
  | 'pdf-apercu'
  | 'pdf-externe'
  | 'fiche-vierge'
  | 'csv-export'
  | 'csv-import';
