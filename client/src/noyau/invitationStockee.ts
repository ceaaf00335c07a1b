/** Invitation telle que la tient la base (clé interne « invitations_equipe ») et que l'hôte la renvoie. */

export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  statut: 'active' | 'consommee' | 'annulee';
}

export const CLE_INVITATIONS = 'invitations_equipe';

/** Liste lue du stockage ou reçue de l'hôte : seuls les tableaux comptent. */
export function listeInvitations(valeur: unknown): Invitation[] {
  return Array.isArray(valeur) ? (valeur as Invitation[]) : [];
}
