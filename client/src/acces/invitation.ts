/** Invitations de 15 minutes des collaborateurs : code, lien, texte du message et contrôle. */
import type { Invitation } from '../noyau/invitationStockee';

export const DUREE_INVITATION_MS = 900_000;
export const MAX_INVITATIONS = 30;
export const CHEMIN_REJOINDRE = '/rejoindre-equipe?invite=';

export type VerificationInvitation = { valide: true } | { valide: false; raison: string };

export interface Collaborateur {
  id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp?: string;
}

export function lienInvitation(adresseBase: string, code: string): string {
  return `${adresseBase.replace(/\/+$/, '')}${CHEMIN_REJOINDRE}${code}`;
}

// Tirage cryptographique : un code prévisible ouvrirait l'équipe à n'importe qui sur le réseau.
function tirerCode(): string {
  const [valeur] = crypto.getRandomValues(new Uint32Array(1));
  return String((valeur ?? 0) % 1_000_000).padStart(6, '0');
}

export function creerInvitation(
  compte: Collaborateur,
  adresseBase: string,
  maintenantMs: number = Date.now(),
): Invitation {
  const code = tirerCode();
  const expireMs = maintenantMs + DUREE_INVITATION_MS;
  return {
    code,
    collaborateur_id: compte.id,
    identifiant: compte.identifiant,
    nom_complet: compte.nom_complet,
    telephone_whatsapp: compte.telephone_whatsapp ?? '',
    lien_local: lienInvitation(adresseBase, code),
    cree_le: new Date(maintenantMs).toISOString(),
    expire_le: new Date(expireMs).toISOString(),
    expire_le_ms: expireMs,
    statut: 'active',
  };
}

/** La plus récente devant ; les plus anciennes au-delà de 30 quittent la liste. */
export function ajouterInvitation(
  liste: readonly Invitation[],
  nouvelle: Invitation,
): Invitation[] {
  return [nouvelle, ...liste].slice(0, MAX_INVITATIONS);
}

export function verifierInvitation(
  invitation: Invitation,
  codeSaisi: string,
  maintenantMs: number = Date.now(),
): VerificationInvitation {
  if (invitation.statut === 'annulee')
    return { valide: false, raison: 'Cette invitation a été annulée.' };
  if (invitation.statut === 'consommee')
    return { valide: false, raison: 'Cette invitation a déjà été utilisée.' };
  if (maintenantMs > Date.parse(invitation.expire_le))
    return {
      valide: false,
      raison: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.',
    };
  if (invitation.code !== codeSaisi.trim())
    return { valide: false, raison: "Code d'invitation incorrect." };
  return { valide: true };
}

const deux = (n: number) => String(n).padStart(2, '0');

export function messageInvitation(
  application: string,
  invitation: Invitation,
  nomWifi: string,
  proprietaire: string,
): string {
  const expiration = new Date(invitation.expire_le);
  const heure = `${deux(expiration.getHours())}:${deux(expiration.getMinutes())}`;
  const nom = nomWifi.trim();
  const reseau = nom ? `au Wi-Fi «\u00a0${nom}\u00a0»` : "au réseau Wi-Fi de l'équipe";
  return [
    "*TANDIK | Invitation à rejoindre l'équipe*",
    '',
    `Bonjour *${invitation.nom_complet}*,`,
    '',
    `Votre accès collaborateur à *${application}* est prêt.`,
    '',
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil ${reseau}. Le poste principal doit être allumé et le partage local actif.`,
    '',
    '*2. Ouvrez votre invitation*',
    invitation.lien_local,
    `Code d'invitation : *${invitation.code}*`,
    `Valable jusqu'à *${heure}*, soit 15 minutes après sa génération.`,
    '',
    '*3. Connectez-vous à votre compte*',
    `Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *${invitation.identifiant}*, votre mot de passe et votre PIN personnel à six chiffres.`,
    '',
    `Si votre invitation a expiré, demandez-en une nouvelle à ${proprietaire}.`,
  ].join('\n');
}
