/** Fiche à montrer, demandée d'ailleurs que de l'espace du module (liste des échéances). */
import { demandeVersModule } from './demandeVersModule';

const consultation = demandeVersModule();

export const demanderFiche = consultation.demander;
export const suivreFicheDemandee = consultation.suivre;
