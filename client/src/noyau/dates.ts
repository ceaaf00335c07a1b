/** Dates affichées, saisies et stockées au format « JJ/MM/AAAA ». */

export type ResultatDate = { valide: true; iso: string } | { valide: false; erreur: string };
export type ResultatSaisieDate = { valide: true } | { valide: false; erreur: string };

export const MESSAGE_FORMAT_DATE = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
export const MESSAGE_MOIS = 'Le mois doit être compris entre 01 et 12.';
export const MESSAGE_ANNEE = "L'année doit être comprise entre 1900 et 2100.";
export const MESSAGE_JOUR = 'Le jour doit être compris entre 01 et 31.';
export const MESSAGE_DATE_OBLIGATOIRE = 'La date est obligatoire (format JJ/MM/AAAA).';
export const messageDateInexistante = (saisie: string): string =>
  `La date ${saisie} n'existe pas dans le calendrier.`;

export const NOMS_MOIS = [
  'Janvier',
  'Février',
  'Mars',
  'Avril',
  'Mai',
  'Juin',
  'Juillet',
  'Août',
  'Septembre',
  'Octobre',
  'Novembre',
  'Décembre',
] as const;
export const JOURS_SEMAINE = ['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di'] as const;
export const ANNEE_MIN_CALENDRIER = 1920;
export const ANNEE_MAX_CALENDRIER = 2050;
export const ANNEE_MIN_DATE = 1900;
export const ANNEE_MAX_DATE = 2100;

const FORME_AFFICHAGE = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const DEBUT_ISO = /^(\d{4})-(\d{2})-(\d{2})/;

const deuxChiffres = (n: number): string => String(n).padStart(2, '0');

/** Date locale du jour, telle que l'utilisateur la lit sur son calendrier. */
export function dateDuJour(maintenant: Date = new Date()): string {
  return `${deuxChiffres(maintenant.getDate())}/${deuxChiffres(maintenant.getMonth() + 1)}/${maintenant.getFullYear()}`;
}

/** Même jour en année-mois-jour : des noms de fichiers datés se rangent d'eux-mêmes. */
export function dateIsoDuJour(maintenant: Date = new Date()): string {
  return `${maintenant.getFullYear()}-${deuxChiffres(maintenant.getMonth() + 1)}-${deuxChiffres(maintenant.getDate())}`;
}

export function joursDansLeMois(annee: number, mois: number): number {
  // Le jour 0 du mois suivant est le dernier jour du mois voulu.
  return new Date(Date.UTC(annee, mois, 0)).getUTCDate();
}

/** Contrôle strict : au départ du champ, au choix dans le calendrier et à l'enregistrement. */
export function verifierDate(texte: string): ResultatDate {
  const saisie = texte.trim();
  const morceaux = FORME_AFFICHAGE.exec(saisie);
  if (!morceaux) return { valide: false, erreur: MESSAGE_FORMAT_DATE };
  const [, jj, mm, aaaa] = morceaux;
  const jour = Number(jj);
  const mois = Number(mm);
  const annee = Number(aaaa);
  if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  if (annee < ANNEE_MIN_DATE || annee > ANNEE_MAX_DATE)
    return { valide: false, erreur: MESSAGE_ANNEE };
  if (jour < 1 || jour > joursDansLeMois(annee, mois)) {
    return { valide: false, erreur: messageDateInexistante(saisie) };
  }
  return { valide: true, iso: `${aaaa}-${mm}-${jj}` };
}

/** Forme ISO (sélecteur natif) vers forme affichée ; tout autre texte reste tel quel. */
export function isoVersAffichage(texte: string): string {
  const morceaux = DEBUT_ISO.exec(texte.trim());
  if (!morceaux) return texte;
  const [, aaaa, mm, jj] = morceaux;
  return `${jj}/${mm}/${aaaa}`;
}

/** Masque de saisie : seuls les chiffres comptent, les barres se placent d'elles-mêmes. */
export function masquerDate(texte: string): string {
  if (DEBUT_ISO.test(texte.trim())) return isoVersAffichage(texte);
  const chiffres = texte.replace(/[^0-9]/g, '').slice(0, 8);
  if (chiffres.length <= 2) return chiffres;
  if (chiffres.length <= 4) return `${chiffres.slice(0, 2)}/${chiffres.slice(2)}`;
  return `${chiffres.slice(0, 2)}/${chiffres.slice(2, 4)}/${chiffres.slice(4)}`;
}

/** Contrôle pendant la frappe : signale tôt un jour ou un mois impossible. */
export function verifierDateSaisie(texte: string, obligatoire: boolean): ResultatSaisieDate {
  const saisie = texte.trim();
  if (saisie === '') {
    return obligatoire ? { valide: false, erreur: MESSAGE_DATE_OBLIGATOIRE } : { valide: true };
  }
  const chiffres = saisie.replace(/[^0-9]/g, '');
  if (chiffres.length >= 2) {
    const jour = Number(chiffres.slice(0, 2));
    if (jour < 1 || jour > 31) return { valide: false, erreur: MESSAGE_JOUR };
  }
  if (chiffres.length >= 4) {
    const mois = Number(chiffres.slice(2, 4));
    if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  }
  if (saisie.length === 10) {
    const strict = verifierDate(saisie);
    return strict.valide ? { valide: true } : strict;
  }
  return { valide: true };
}

/** Partie (jour, mois ou année) à sélectionner autour du curseur : [début, fin[. */
export function segmentCurseur(position: number): [number, number] {
  if (position <= 2) return [0, 2];
  if (position <= 5) return [3, 5];
  return [6, 10];
}
