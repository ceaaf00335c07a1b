/** Écrans qu'un compte peut ouvrir selon les droits de son rôle. */
import type { DroitsRole } from '../acces/roles';
import type { CleEcran } from './tableEcrans';

export function ecranAccessible(ecran: CleEcran, droits: DroitsRole): boolean {
  if (ecran === 'equipe') return droits.peutGererEquipe;
  if (ecran === 'journal') return droits.peutVoirAudit;
  if (ecran === 'parametres') return droits.peutGererParametres;
  return true;
}
