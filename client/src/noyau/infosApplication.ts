/** Constantes du produit, partagées par la page, les fichiers produits et les sauvegardes. */
// La version n'est écrite qu'une fois, dans package.json, que lit aussi CMake.
import { version } from '../../package.json';

export const infosApplication = {
  nom: 'TANDIK Rodarev OD Aze',
  version,
  identifiantPaquet: 'cg.rodarev.rezurav_ed',
  prefixeHwid: 'DAD',
  finalite:
    "TANDIK Rodarev OD Aze tient, hors ligne et sur le seul poste de l'organisation, les dossiers du personnel, les contrats et avenants, les congés et absences, la préparation de la paie avec primes et avances, et le suivi RH (évaluations, formations, discipline), avec un journal d'audit infalsifiable, des documents PDF et CSV, des sauvegardes chiffrées et un partage sur le réseau local du bureau.",
} as const;
