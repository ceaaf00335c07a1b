/** Session du poste principal : compte courant, verrouillage et raison affichée sur l'écran PIN. */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { instantIso, nouvelIdentifiant } from '../noyau/identifiants';
import type { Structure } from '../noyau/structure';
import type { Compte } from '../noyau/compte';
import { deriverEmpreinte, genererSelHex } from './empreinte';
import {
  attenteRestanteMs,
  effacerEchecsPin,
  messageAttentePin,
  noterEchecPin,
} from './attentePin';
import { pinComplet } from './saisiePin';
import { stockageLocal } from '../commun/stockageNavigateur';

export const CLE_SESSION = 'tandik-session-uid';

export const RAISON_DEMARRAGE =
  'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.';
export const RAISON_MANUELLE = 'Session verrouillée manuellement.';
export const RAISON_INACTIVITE = "Verrouillage automatique après 15 minutes d'inactivité.";
export const RAISON_ARRIERE_PLAN = 'Verrouillage automatique après 15 minutes en arrière-plan.';

export const ERREUR_IDENTIFIANT_VIDE = 'Sélectionnez ou saisissez votre identifiant.';
export const ERREUR_PIN_INCOMPLET = 'Saisissez votre code PIN personnel à 6 chiffres.';
export const ERREUR_IDENTIFIANT_INTROUVABLE = 'Identifiant introuvable sur cet appareil.';
export const ERREUR_COMPTE_REVOQUE = 'Ce compte a été révoqué par le Propriétaire.';
export const ERREUR_PIN_INCORRECT = 'Code PIN incorrect. Veuillez réessayer.';

export interface EtatAcces {
  comptes: Compte[];
  compteCourant: Compte | null;
  verrouille: boolean;
  raisonVerrouillage: string;
}

let etat: EtatAcces = {
  comptes: [],
  compteCourant: null,
  verrouille: false,
  raisonVerrouillage: '',
};
const abonnes = new Set<() => void>();

function publier(partiel: Partial<EtatAcces>): void {
  etat = { ...etat, ...partiel };
  for (const abonne of abonnes) abonne();
}

export function lireEtatAcces(): EtatAcces {
  return etat;
}

export function abonnerAcces(abonne: () => void): () => void {
  abonnes.add(abonne);
  return () => abonnes.delete(abonne);
}

// Le stockage de session peut manquer (navigation privée stricte) : on redemande alors le PIN.
function lireMarqueur(): string | null {
  try {
    return sessionStorage.getItem(CLE_SESSION);
  } catch {
    return null;
  }
}

function ecrireMarqueur(id: string | null): void {
  try {
    if (id) sessionStorage.setItem(CLE_SESSION, id);
    else sessionStorage.removeItem(CLE_SESSION);
  } catch {
    // Seule conséquence : le PIN sera redemandé au prochain rechargement.
  }
}

/** Au démarrage : session rouverte si le marqueur désigne un compte actif, sinon verrouillée. */
export async function demarrerAcces(donnees: SourceDonnees): Promise<void> {
  const comptes = await donnees.lireComptes();
  if (comptes.length === 0) {
    publier({ comptes, compteCourant: null, verrouille: false, raisonVerrouillage: '' });
    return;
  }
  const marque = lireMarqueur();
  const ouvert = comptes.find((c) => c.id === marque && c.actif);
  if (ouvert) {
    publier({ comptes, compteCourant: ouvert, verrouille: false, raisonVerrouillage: '' });
  } else {
    publier({
      comptes,
      compteCourant: comptes[0],
      verrouille: true,
      raisonVerrouillage: RAISON_DEMARRAGE,
    });
  }
}

/** Crée le compte Propriétaire, enregistre la structure et journalise l'initialisation, ensemble. */
export async function creerProprietaire(
  donnees: SourceDonnees,
  identifiant: string,
  pin: string,
  structure: Structure,
): Promise<void> {
  const sel_hex = genererSelHex();
  const pin_hash_hex = await deriverEmpreinte(pin, sel_hex);
  const compte: Compte = {
    id: nouvelIdentifiant(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: structure.signataireNom || identifiant,
    role: 'proprietaire',
    sel_hex,
    pin_hash_hex,
    actif: true,
    cree_le: instantIso(),
  };
  await donnees.initialiserProprietaire(compte, structure);
  ecrireMarqueur(compte.id);
  publier({ comptes: [compte], compteCourant: compte, verrouille: false, raisonVerrouillage: '' });
}

/** Contrôle l'identifiant et le PIN ; rend le compte ouvert ou le texte de refus. */
export async function deverrouillerSession(
  donnees: SourceDonnees,
  identifiant: string,
  pin: string,
): Promise<Compte | string> {
  const id = identifiant.trim().toLowerCase();
  if (!id) return ERREUR_IDENTIFIANT_VIDE;
  if (!pinComplet(pin)) return ERREUR_PIN_INCOMPLET;
  // Relu à chaque essai : un compte ajouté ou révoqué depuis le démarrage compte tout de suite.
  const comptes = await donnees.lireComptes();
  publier({ comptes });
  const compte = comptes.find((c) => c.identifiant.toLowerCase() === id);
  if (!compte) return ERREUR_IDENTIFIANT_INTROUVABLE;
  if (!compte.actif) return ERREUR_COMPTE_REVOQUE;
  const stockage = stockageLocal();
  const attente = attenteRestanteMs(stockage, id, Date.now());
  if (attente > 0) return messageAttentePin(attente);
  if ((await deriverEmpreinte(pin, compte.sel_hex)) !== compte.pin_hash_hex) {
    const imposee = noterEchecPin(stockage, id, Date.now());
    return imposee > 0 ? messageAttentePin(imposee) : ERREUR_PIN_INCORRECT;
  }
  effacerEchecsPin(stockage, id);
  ecrireMarqueur(compte.id);
  publier({ compteCourant: compte, verrouille: false, raisonVerrouillage: '' });
  return compte;
}

/** Le compte courant reste choisi : l'écran PIN le propose à nouveau. */
export function verrouillerSession(donnees: SourceDonnees, raison: string): void {
  ecrireMarqueur(null);
  publier({ verrouille: true, raisonVerrouillage: raison });
  // L'écran PIN propose les comptes tels qu'ils sont maintenant dans la base.
  donnees.lireComptes().then(
    (comptes) => publier({ comptes }),
    () => undefined,
  );
}
