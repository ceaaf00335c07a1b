/**
 * Entrée d'un collaborateur sur un appareil secondaire : validation du code d'invitation, puis
 * connexion (avec personnalisation obligatoire au premier accès). Le PIN et le mot de passe ne
 * quittent jamais l'appareil : seules leurs empreintes partent vers l'appareil maître.
 */
import type { Compte } from '../noyau/compte';
import { deriverEmpreinte, genererSelHex, ITERATIONS_EMPREINTE } from '../acces/empreinte';
import { pinComplet } from '../acces/saisiePin';
import { CLE_JETON_SECONDAIRE } from './clientSecondaire';
import { requeteHoteWifi, texteDe, type Recuperer } from './requeteHoteWifi';

export const ERREUR_CODE_INVALIDE =
  "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.";
export const ERREUR_CODE_REFUSE = "Code d'invitation refusé par le poste principal.";
export const ERREUR_RESEAU_INVITATION =
  'Impossible de joindre le poste principal sur le réseau Wi-Fi local.';
export const ERREUR_IDENTIFIANT_VIDE = 'Saisissez votre identifiant collaborateur.';
export const ERREUR_PIN = 'Saisissez votre code PIN à 6 chiffres.';
export const ERREUR_COMPTE_INTROUVABLE = 'Compte collaborateur introuvable sur le poste principal.';
export const ERREUR_PERSONNALISATION_REQUISE =
  'Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.';
export const ERREUR_MOT_DE_PASSE = 'Saisissez votre mot de passe.';
export const ERREUR_CONNEXION_REFUSEE = 'Connexion refusée par le poste principal.';
export const ERREUR_COMMUNICATION =
  'Erreur de communication avec le poste principal sur le Wi-Fi local.';

/** Ce que l'appareil maître a dit du compte, par le code d'invitation ou la route du sel. */
export interface CompteAnnonce {
  identifiant: string;
  nom: string;
  sel: string;
  aMotDePasse: boolean;
  premierAcces: boolean;
  /** Code d'invitation validé (vide en connexion directe). */
  code: string;
}

export interface SaisieConnexion {
  identifiant: string;
  motDePasse: string;
  pin: string;
  nouveauMotDePasse: string;
  confirmationMotDePasse: string;
  nouveauPin: string;
  confirmationPin: string;
}

export interface DependancesConnexion {
  recuperer: Recuperer;
  session: Storage | null;
  appareil: string;
}

export type IssueInvitation = { annonce: CompteAnnonce; info: string } | { erreur: string };

export async function validerInvitation(
  d: DependancesConnexion,
  codeSaisi: string,
): Promise<IssueInvitation> {
  const code = codeSaisi.trim();
  if (!/^\d{6}$/.test(code)) return { erreur: ERREUR_CODE_INVALIDE };
  try {
    const { corps } = await requeteHoteWifi(d.recuperer, '/api/wifi/rejoindre', {
      methode: 'POST',
      corps: { code, device_label: d.appareil },
    });
    const identifiant = texteDe(corps.identifiant);
    const sel = texteDe(corps.sel_hex);
    if (corps.ok !== true || !identifiant || !sel) {
      return { erreur: texteDe(corps.erreur) || ERREUR_CODE_REFUSE };
    }
    const nom = texteDe(corps.nom_complet) || identifiant;
    const premierAcces = corps.premier_acces === true;
    return {
      annonce: {
        identifiant,
        nom,
        sel,
        aMotDePasse: corps.a_mot_de_passe === true,
        premierAcces,
        code,
      },
      info: premierAcces
        ? `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
        : `Invitation validée pour ${nom}. Saisissez vos identifiants.`,
    };
  } catch {
    return { erreur: ERREUR_RESEAU_INVITATION };
  }
}

/** Règles du premier accès, la première qui échoue l'emporte ; rend '' quand tout est bon. */
export function erreurPersonnalisation(s: SaisieConnexion, aMotDePasse: boolean): string {
  if (s.nouveauMotDePasse.length < 6) {
    return 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.';
  }
  if (s.confirmationMotDePasse !== s.nouveauMotDePasse) {
    return 'La confirmation du nouveau mot de passe ne correspond pas.';
  }
  if (aMotDePasse && s.nouveauMotDePasse === s.motDePasse) {
    return 'Choisissez un mot de passe différent du mot de passe initial.';
  }
  if (!pinComplet(s.nouveauPin)) {
    return 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.';
  }
  if (s.confirmationPin !== s.nouveauPin)
    return 'La confirmation du nouveau PIN ne correspond pas.';
  if (s.nouveauPin === s.pin) return 'Choisissez un PIN personnel différent du PIN initial.';
  return '';
}

export type IssueConnexion =
  | { ouverte: { jeton: string; compte: Compte; structure: unknown } }
  /** `annonce` : ce qui a été appris du compte en route (sel, premier accès), à garder. */
  | { erreur: string; annonce?: CompteAnnonce };

async function annonceParLeSel(
  d: DependancesConnexion,
  id: string,
): Promise<CompteAnnonce | string> {
  const { corps } = await requeteHoteWifi(
    d.recuperer,
    `/api/wifi/salt?identifiant=${encodeURIComponent(id)}`,
  );
  const sel = texteDe(corps.sel_hex);
  if (corps.ok !== true || !sel) return texteDe(corps.erreur) || ERREUR_COMPTE_INTROUVABLE;
  return {
    identifiant: id,
    nom: '',
    sel,
    aMotDePasse: corps.a_mot_de_passe === true,
    premierAcces: corps.premier_acces === true,
    code: '',
  };
}

/** Empreintes calculées l'une après l'autre ; la progression couvre l'ensemble (0 à 1). */
async function empreintes(
  secrets: readonly (readonly [string, string])[],
  surProgression: (fraction: number) => void,
): Promise<string[]> {
  const resultats: string[] = [];
  for (const [rang, [secret, sel]] of secrets.entries()) {
    surProgression(rang / secrets.length);
    resultats.push(
      await deriverEmpreinte(secret, sel, ITERATIONS_EMPREINTE, (f) =>
        surProgression((rang + f) / secrets.length),
      ),
    );
  }
  surProgression(1);
  return resultats;
}

export async function connecterCollaborateur(
  d: DependancesConnexion,
  saisie: SaisieConnexion,
  connue: CompteAnnonce | null,
  surProgression: (fraction: number) => void = () => undefined,
): Promise<IssueConnexion> {
  const id = saisie.identifiant.trim().toLowerCase();
  if (!id) return { erreur: ERREUR_IDENTIFIANT_VIDE };
  if (!pinComplet(saisie.pin)) return { erreur: ERREUR_PIN };
  let annonce = connue?.sel ? connue : null;
  try {
    if (!annonce) {
      const lue = await annonceParLeSel(d, id);
      if (typeof lue === 'string') return { erreur: lue };
      annonce = lue;
      if (annonce.premierAcces && (!saisie.nouveauMotDePasse || !saisie.nouveauPin)) {
        return { erreur: ERREUR_PERSONNALISATION_REQUISE, annonce };
      }
    }
    if (annonce.aMotDePasse && !saisie.motDePasse) return { erreur: ERREUR_MOT_DE_PASSE, annonce };
    if (annonce.premierAcces) {
      const erreur = erreurPersonnalisation(saisie, annonce.aMotDePasse);
      if (erreur) return { erreur, annonce };
    }
    const nouveauSel = annonce.premierAcces ? genererSelHex() : '';
    const secrets: [string, string][] = [[saisie.pin, annonce.sel]];
    if (annonce.aMotDePasse) secrets.push([saisie.motDePasse, annonce.sel]);
    if (annonce.premierAcces) {
      secrets.push([saisie.nouveauPin, nouveauSel], [saisie.nouveauMotDePasse, nouveauSel]);
    }
    const calcules = await empreintes(secrets, surProgression);
    const pinHash = calcules[0];
    const mdpHash = annonce.aMotDePasse ? calcules[1] : '';
    const [nouveauPinHash, nouveauMdpHash] = annonce.premierAcces ? calcules.slice(-2) : ['', ''];
    const { corps } = await requeteHoteWifi(d.recuperer, '/api/wifi/login', {
      methode: 'POST',
      corps: {
        identifiant: id,
        pin_hash_hex: pinHash,
        mot_de_passe_hash_hex: mdpHash,
        code_invite: annonce.code,
        nouveau_sel_hex: nouveauSel,
        nouveau_pin_hash_hex: nouveauPinHash,
        nouveau_mdp_hash_hex: nouveauMdpHash,
        device_label: d.appareil,
      },
    });
    const jeton = texteDe(corps.token);
    if (corps.ok === true && jeton) {
      try {
        d.session?.setItem(CLE_JETON_SECONDAIRE, jeton);
      } catch {
        // Sans stockage de session, un rechargement redemandera la connexion.
      }
    }
    if (corps.ok !== true || !jeton || typeof corps.compte !== 'object' || !corps.compte) {
      return { erreur: texteDe(corps.erreur) || ERREUR_CONNEXION_REFUSEE, annonce };
    }
    return { ouverte: { jeton, compte: corps.compte as Compte, structure: corps.structure } };
  } catch {
    // Réseau coupé, réponse illisible ou calcul d'empreinte en échec : un seul message.
    return { erreur: ERREUR_COMMUNICATION, annonce: annonce ?? undefined };
  }
}
