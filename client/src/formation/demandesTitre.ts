/** Demandes de titre officiel faites depuis l'écran de formation. */
import type { DemandeTitre } from '../documents/demandeTitre';
import { dateDuJour } from '../noyau/dates';
import type { DefinitionModule } from '../noyau/definitions';
import { infosApplication } from '../noyau/infosApplication';
import { quatreChiffres } from './corrigerEvaluation';
import type { ResultatFormation } from './resultatFormation';

/** Offert seulement une fois le module réussi : les dates de réussite existent alors. */
export function demandeCertificat(
  module: DefinitionModule,
  resultat: ResultatFormation,
  nomApprenant: string,
): DemandeTitre {
  return {
    typeTitre: 'certificat',
    apprenant: nomApprenant,
    moduleNom: module.nom,
    note: resultat.note,
    dateReussite: resultat.date_reussite ?? '',
    dateDelivrance: resultat.date_delivrance ?? '',
    reference: resultat.reference,
  };
}

/** Daté du jour, avec une référence nouvelle à chaque ouverture. */
export function demandeDiplome(apprenant: string, maintenantMs: number = Date.now()): DemandeTitre {
  const aujourdhui = dateDuJour(new Date(maintenantMs));
  return {
    typeTitre: 'diplome',
    apprenant,
    dateReussite: aujourdhui,
    dateDelivrance: aujourdhui,
    reference: `DIPL-${infosApplication.prefixeHwid}-${quatreChiffres(maintenantMs)}`,
  };
}
