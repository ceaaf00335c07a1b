/** Comptes des collaborateurs créés par le Propriétaire : création, invitation, révocation. */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import type { Compte } from '../noyau/compte';
import { nouvelIdentifiant } from '../noyau/identifiants';
import type { Invitation } from '../noyau/invitationStockee';
import { deriverEmpreinte, genererSelHex } from './empreinte';
import { ajouterInvitation, creerInvitation, verifierInvitation } from './invitation';

export interface FormulaireCollaborateur {
  nomComplet: string;
  identifiant: string;
  motDePasse: string;
  pin: string;
  role: string;
  telephone: string;
}

export type ResultatEquipe =
  { ok: true; message: string; invitation?: Invitation } | { ok: false; message: string };

export const ROLES_COLLABORATEUR = ['gestionnaire', 'operateur', 'lecteur'] as const;

const estRoleCollaborateur = (role: string) =>
  (ROLES_COLLABORATEUR as readonly string[]).includes(role);

export async function creerCollaborateur(
  donnees: SourceDonnees,
  formulaire: FormulaireCollaborateur,
  auteur: string,
  adresseBase: string,
): Promise<ResultatEquipe> {
  const nom = formulaire.nomComplet.trim();
  const id = formulaire.identifiant.trim().toLowerCase();
  if (!nom || !id || formulaire.motDePasse.length < 6 || !/^\d{6}$/.test(formulaire.pin)) {
    return {
      ok: false,
      message:
        "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.",
    };
  }
  const comptes = await donnees.lireComptes();
  if (comptes.some((c) => c.identifiant.toLowerCase() === id)) {
    return { ok: false, message: 'Cet identifiant existe déjà sur cet appareil.' };
  }
  // Un rôle inattendu ne doit jamais créer un second Propriétaire.
  const role = estRoleCollaborateur(formulaire.role) ? formulaire.role : 'operateur';
  const sel_hex = genererSelHex();
  const [pin_hash_hex, mot_de_passe_hash_hex] = await Promise.all([
    deriverEmpreinte(formulaire.pin, sel_hex),
    deriverEmpreinte(formulaire.motDePasse, sel_hex),
  ]);
  const compte: Compte = {
    id: nouvelIdentifiant(),
    identifiant: id,
    nom_affiche: id,
    nom_complet: nom,
    role,
    sel_hex,
    pin_hash_hex,
    mot_de_passe_hash_hex,
    actif: true,
    premier_acces: true,
    telephone_whatsapp: formulaire.telephone.trim(),
    cree_le: new Date().toISOString(),
  };
  const invitation = creerInvitation(compte, adresseBase);
  await donnees.enregistrerActeEquipe({
    compte,
    invitations: (stockees) => ajouterInvitation(stockees, invitation),
    journal: { utilisateur: auteur, action: 'AJOUT_COLLABORATEUR', cible: id, details: role },
  });
  return {
    ok: true,
    invitation,
    message: `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
  };
}

export async function inviterDeNouveau(
  donnees: SourceDonnees,
  compte: Compte,
  adresseBase: string,
): Promise<ResultatEquipe> {
  const invitation = creerInvitation(compte, adresseBase);
  await donnees.ecrireInvitations(ajouterInvitation(await donnees.lireInvitations(), invitation));
  return {
    ok: true,
    invitation,
    message: `Nouvelle invitation 15 minutes générée pour ${compte.nom_complet} : code ${invitation.code}.`,
  };
}

export async function validerCodeInvitation(
  donnees: SourceDonnees,
  codeSaisi: string,
  maintenantMs: number = Date.now(),
): Promise<ResultatEquipe> {
  const code = codeSaisi.trim();
  if (!/^\d{6}$/.test(code))
    return { ok: false, message: "Saisissez le code d'invitation à 6 chiffres." };
  const liste = await donnees.lireInvitations();
  const invitation = liste.find((i) => i.code === code);
  if (!invitation) {
    return {
      ok: false,
      message: "Aucun code d'invitation correspondant trouvé sur ce poste principal.",
    };
  }
  const verification = verifierInvitation(invitation, code, maintenantMs);
  if (!verification.valide) return { ok: false, message: verification.raison || 'Code refusé.' };
  await donnees.enregistrerActeEquipe({
    invitations: (stockees) =>
      stockees.map((i) => (i.code === code ? { ...i, statut: 'consommee' as const } : i)),
    journal: {
      utilisateur: invitation.identifiant,
      action: 'INVITATION_VALIDEE',
      cible: code,
      details: '15min_ok',
    },
  });
  return {
    ok: true,
    message: `Invitation ${code} vérifiée et validée pour ${invitation.nom_complet} (${invitation.identifiant}). Ce collaborateur peut se connecter.`,
  };
}

export async function basculerActivationCompte(
  donnees: SourceDonnees,
  compte: Compte,
  auteur: string,
): Promise<ResultatEquipe> {
  if (compte.role === 'proprietaire') {
    return { ok: false, message: 'Le compte Propriétaire ne peut pas être révoqué.' };
  }
  const actif = !compte.actif;
  await donnees.enregistrerActeEquipe({
    compte: { ...compte, actif },
    journal: {
      utilisateur: auteur,
      action: actif ? 'REACTIVATION_COLLAB' : 'REVOCATION_COLLAB',
      cible: compte.identifiant,
      details: compte.role,
    },
  });
  return {
    ok: true,
    message: actif
      ? `Compte ${compte.identifiant} réactivé.`
      : `Accès de ${compte.identifiant} révoqué immédiatement.`,
  };
}
