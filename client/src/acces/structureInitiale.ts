/** Structure de l'organisation telle que l'assistant d'initialisation la compose. */
import { reglagesDuPays, paysParCode } from '../noyau/pays';
import { structureParDefaut, type Structure } from '../noyau/structure';
import type { BrouillonAssistant } from './brouillonAssistant';

export function structureInitiale(b: BrouillonAssistant): Structure {
  const defauts = structureParDefaut();
  return {
    ...defauts,
    nomOrganisme: b.nomOrganisme.trim() || defauts.nomOrganisme,
    ...reglagesDuPays(paysParCode(b.paysCode)),
    villeSignature: b.villeSignature.trim() || defauts.villeSignature,
    signataireNom: b.signataireNom.trim(),
    signataireFonction: b.signataireFonction.trim() || defauts.signataireFonction,
  };
}
