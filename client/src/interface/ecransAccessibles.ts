/** Écrans qu'un compte peut ouvrir : ceux livrés dans ce client, filtrés par les droits du rôle. */
import type { DroitsRole } from '../acces/roles';
import type { CleEcran } from './tableEcrans';

// L'écran « equipe » n'a pas encore de contenu : ni entrée de menu, ni navigation.
const ECRANS_LIVRES: ReadonlySet<CleEcran> = new Set([
  'accueil',
  'module',
  'parametres',
  'journal',
  'formation',
  'aide',
  'apropos',
]);

export function ecranAccessible(ecran: CleEcran, droits: DroitsRole): boolean {
  if (!ECRANS_LIVRES.has(ecran)) return false;
  if (ecran === 'equipe') return droits.peutGererEquipe;
  if (ecran === 'journal') return droits.peutVoirAudit;
  if (ecran === 'parametres') return droits.peutGererParametres;
  return true;
}
