/** Structure de l'organisation telle que l'assistant d'initialisation la compose. */
import { reglagesDuPays, paysParCode } from '../noyau/pays';
import type { Structure } from '../noyau/structure';
import type { BrouillonAssistant } from './brouillonAssistant';

export function structureInitiale(b: BrouillonAssistant): Structure {
  return {
    nomOrganisme: b.nomOrganisme.trim() || 'Mon Entreprise',
    niveaux: [],
    ...reglagesDuPays(paysParCode(b.paysCode)),
    villeSignature: b.villeSignature.trim() || 'Brazzaville',
    signataireTitre: '',
    signataireNom: b.signataireNom.trim(),
    signataireFonction: b.signataireFonction.trim() || 'Le Responsable',
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}
