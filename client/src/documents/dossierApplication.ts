/** Nom du dossier des documents produits, tiré du nom du produit. */
import { infosApplication } from '../noyau/infosApplication';

export function nomDossierApp(nom: string = infosApplication.nom): string {
  const nettoye = nom
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^A-Za-z0-9 _-]/g, '')
    .trim();
  return nettoye || 'TANDIK';
}
