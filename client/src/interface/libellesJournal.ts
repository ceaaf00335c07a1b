/**
 * Ce que le journal montre d'une entrée, dans les mots du bureau : l'action et la cible lisibles ;
 * les codes stockés ne changent pas et restent lisibles en infobulle pour l'audit.
 */
import { catalogueModules } from '../noyau/catalogueModules';
import { decouperCible } from './libellesCibles';

const ACTIONS: Readonly<Record<string, string>> = {
  INITIALISATION: 'Mise en service du poste principal',
  CREATION: 'Fiche créée',
  MODIFICATION: 'Fiche modifiée',
  SUPPRESSION_GROUPEE: 'Fiches supprimées',
  SYNC_TOMBSTONES: 'Suppressions reçues par synchronisation',
  GENERATION_EXEMPLES: 'Exemples chargés',
  EFFACEMENT_EXEMPLES: 'Exemples effacés',
  RESTAURATION_SAUVEGARDE: 'Sauvegarde restaurée',
  EXPORT_SAUVEGARDE: 'Sauvegarde exportée',
  EXPORT_PAQUET_SYNC: 'Paquet de synchronisation exporté',
  CONFLIT_RESOLU_LOCAL: 'Conflit réglé : version locale gardée',
  CONFLIT_RESOLU_DISTANT: "Conflit réglé : version de l'autre appareil prise",
  MAJ_PARAMETRES: 'Paramètres modifiés',
  DEMARRAGE_WIFI_LOCAL: 'Partage Wi-Fi démarré',
  ARRET_WIFI_LOCAL: 'Partage Wi-Fi arrêté',
  AJOUT_COLLABORATEUR: 'Collaborateur ajouté',
  REVOCATION_COLLAB: 'Accès du collaborateur révoqué',
  REACTIVATION_COLLAB: 'Accès du collaborateur rétabli',
  REVOCATION_APPAREIL_WIFI: 'Appareil déconnecté du partage',
  INVITATION_VALIDEE: 'Invitation validée',
  EMISSION_CERTIFICAT_TRAVAIL: 'Certificat de travail émis',
  EMISSION_ATTESTATION_TRAVAIL: 'Attestation de travail émise',
};

const CIBLES: Readonly<Record<string, string>> = {
  appareil_maitre: 'Poste principal',
  structure: 'Paramètres de la structure',
  tous_modules: 'Tous les modules',
  base_locale: 'Toutes les données',
  sync_locale: 'Données synchronisées',
  serveur_lan: 'Serveur Wi-Fi',
};

/** Une action inconnue (écrite par une autre version) se montre telle quelle. */
export function libelleAction(code: string): string {
  return ACTIONS[code] ?? code;
}

/**
 * La cible dite par ce qu'elle est : le module d'une fiche ou d'une table, un objet du poste ;
 * le reste (identifiant d'un collaborateur, adresse, code d'invitation) parle déjà.
 */
export function libelleCible(cible: string): string {
  const fiche = decouperCible(cible);
  if (fiche) return catalogueModules.find((m) => m.table === fiche.table)?.objetCentral ?? cible;
  return catalogueModules.find((m) => m.table === cible)?.nom ?? CIBLES[cible] ?? cible;
}
