/** Écrans qu'un compte peut ouvrir selon les droits de son rôle. */
import type { DroitsRole } from '../acces/roles';
import type { CleEcran } from './tableEcrans';

export function ecranAccessible(ecran: CleEcran, droits: DroitsRole): boolean {
  if (ecran === 'equipe') return droits.peutGererEquipe;
  if (ecran === 'journal') return droits.peutVoirAudit;
  if (ecran === 'parametres') return droits.peutGererParametres;
  return true;
}

/**
 * Sur un appareil secondaire, équipe, journal et paramètres n'existent pas, quel que soit le
 * rôle : ôter ces droits ferme leurs menus, leurs boutons et la navigation vers eux.
 */
export function droitsSurSecondaire(droits: DroitsRole): DroitsRole {
  return { ...droits, peutGererEquipe: false, peutGererParametres: false, peutVoirAudit: false };
}
