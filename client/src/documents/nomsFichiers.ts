/**
 * Noms des fichiers produits : ils disent ce qu'ils contiennent (« Paie-liste-2026-12-14.pdf »,
 * « Bulletin-BUL-DAD-301.pdf ») et ne gardent que des caractères sûrs sur tout système.
 */
import { dateIsoDuJour } from '../noyau/dates';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { referenceFiche } from './decrireFiche';

/** Lettres sans accent et chiffres, le reste ramené à un tiret : « Congé / Absence » → « Conge-Absence ». */
export function partieSure(texte: string): string {
  return texte
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^A-Za-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '');
}

/** Premier mot de l'objet du module : « Bulletin » pour « Bulletin de paie ». */
const objet = (definition: DefinitionModule) =>
  partieSure(definition.objetCentral.split(/\s/)[0] ?? '') || partieSure(definition.nomCourt);

export const nomPdfFiche = (definition: DefinitionModule, fiche: Fiche): string =>
  `${objet(definition)}-${partieSure(referenceFiche(definition, fiche)) || partieSure(fiche.id.slice(0, 8))}.pdf`;

const nomListe = (definition: DefinitionModule, maintenant: Date, extension: string) =>
  `${partieSure(definition.nomCourt)}-liste-${dateIsoDuJour(maintenant)}.${extension}`;

export const nomPdfListe = (definition: DefinitionModule, maintenant = new Date()): string =>
  nomListe(definition, maintenant, 'pdf');

export const nomCsvListe = (definition: DefinitionModule, maintenant = new Date()): string =>
  nomListe(definition, maintenant, 'csv');

export const nomPdfVierge = (definition: DefinitionModule): string =>
  `${partieSure(definition.nomCourt)}-fiche-vierge.pdf`;

/**
 * Document officiel : son nom court, puis ce qu'il concerne (matricule, mois, année) ou le jour
 * d'un état : « Livre-de-paie-2026-11.csv », « Certificat-travail-DAD-2026-001.pdf ».
 */
export const nomDocumentOfficiel = (
  nom: string,
  precision: string,
  extension: 'pdf' | 'csv' = 'pdf',
): string => `${partieSure(nom)}-${partieSure(precision)}.${extension}`;
