/** Formulaire de création prérempli demandé d'ailleurs (valeurs d'une modification refusée). */
import { demandeVersModule } from './demandeVersModule';

const creation = demandeVersModule();

export const demanderCreation = creation.demander;
export const suivreCreationDemandee = creation.suivre;
