/**
 * Enveloppe chiffrée d'une sauvegarde : clé PBKDF2-HMAC-SHA-256 tirée de la phrase secrète,
 * contenu AES-256-GCM. Les algorithmes publiés sont suivis à la lettre : un fichier écrit ici
 * se relit sur toute autre installation et avec tout outil standard.
 */
export interface EnveloppeSauvegarde {
  version: number;
  algorithme: string;
  kdf: string;
  iterations: number;
  sel: number[];
  iv: number[];
  donnees: number[];
}

export const ITERATIONS_SAUVEGARDE = 600_000;
/**
 * Bornes du nombre d'itérations lu dans un fichier : en dessous la clé se devine trop vite, au
 * dessus un fichier forgé bloquerait la dérivation des heures durant, sans moyen de l'arrêter.
 */
export const ITERATIONS_MIN = 100_000;
export const ITERATIONS_MAX = 10_000_000;
const OCTETS_SEL = 16;
const OCTETS_IV = 12;

export const MESSAGE_SAUVEGARDE_INVALIDE =
  'Phrase secrète incorrecte ou fichier de sauvegarde invalide.';
export const MESSAGE_ITERATIONS_REFUSEES =
  "Fichier de sauvegarde refusé : son nombre d'itérations PBKDF2 doit être compris entre 100 000 et 10 000 000.";

/** Fichier refusé avant tout calcul, pour une raison que l'utilisateur doit lire telle quelle. */
export class SauvegardeRefusee extends Error {}

/** Itérations d'un fichier : absentes ou nulles, celles de l'écriture ; hors bornes, refusées. */
export function iterationsDuFichier(valeur: unknown): number {
  const iterations = valeur === undefined || valeur === 0 ? ITERATIONS_SAUVEGARDE : valeur;
  if (
    typeof iterations !== 'number' ||
    !Number.isInteger(iterations) ||
    iterations < ITERATIONS_MIN ||
    iterations > ITERATIONS_MAX
  ) {
    throw new SauvegardeRefusee(MESSAGE_ITERATIONS_REFUSEES);
  }
  return iterations;
}

async function deriverCle(
  phrase: string,
  sel: Uint8Array<ArrayBuffer>,
  iterations: number,
): Promise<CryptoKey> {
  const materiau = await crypto.subtle.importKey(
    'raw',
    new TextEncoder().encode(phrase),
    'PBKDF2',
    false,
    ['deriveKey'],
  );
  return crypto.subtle.deriveKey(
    { name: 'PBKDF2', hash: 'SHA-256', salt: sel, iterations },
    materiau,
    { name: 'AES-GCM', length: 256 },
    false,
    ['encrypt', 'decrypt'],
  );
}

export async function chiffrerSauvegarde(
  contenu: object,
  phrase: string,
  iterations = ITERATIONS_SAUVEGARDE,
): Promise<EnveloppeSauvegarde> {
  const sel = crypto.getRandomValues(new Uint8Array(OCTETS_SEL));
  const iv = crypto.getRandomValues(new Uint8Array(OCTETS_IV));
  const cle = await deriverCle(phrase, sel, iterations);
  const chiffre = await crypto.subtle.encrypt(
    { name: 'AES-GCM', iv, tagLength: 128 },
    cle,
    new TextEncoder().encode(JSON.stringify(contenu)),
  );
  return {
    version: 1,
    algorithme: 'AES-256-GCM',
    kdf: 'PBKDF2-SHA-256',
    iterations,
    sel: Array.from(sel),
    iv: Array.from(iv),
    donnees: Array.from(new Uint8Array(chiffre)),
  };
}

/** Deux espaces d'indentation : chaque octet des tableaux sur sa propre ligne. */
export const texteEnveloppe = (enveloppe: EnveloppeSauvegarde) =>
  JSON.stringify(enveloppe, null, 2);

/** Un tableau d'octets du fichier ; une valeur hors 0–255 rendrait silencieusement un autre octet. */
function octets(valeur: unknown, longueur?: number): Uint8Array<ArrayBuffer> {
  if (
    !Array.isArray(valeur) ||
    (longueur !== undefined && valeur.length !== longueur) ||
    !valeur.every((n) => Number.isInteger(n) && n >= 0 && n <= 255)
  ) {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
  return Uint8Array.from(valeur as number[]);
}

/**
 * Rend le contenu en clair ; échoue si la phrase est fausse ou si un octet a changé, et refuse
 * sans rien calculer un nombre d'itérations hors bornes.
 */
export async function dechiffrerSauvegarde(
  enveloppe: unknown,
  phrase: string,
): Promise<Record<string, unknown>> {
  if (enveloppe === null || typeof enveloppe !== 'object') {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
  const e = enveloppe as Partial<Record<keyof EnveloppeSauvegarde, unknown>>;
  const iterations = iterationsDuFichier(e.iterations);
  const sel = octets(e.sel, OCTETS_SEL);
  const iv = octets(e.iv, OCTETS_IV);
  const donnees = octets(e.donnees);
  try {
    const cle = await deriverCle(phrase, sel, iterations);
    const clair = await crypto.subtle.decrypt(
      { name: 'AES-GCM', iv, tagLength: 128 },
      cle,
      donnees,
    );
    const contenu: unknown = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(clair));
    if (contenu === null || typeof contenu !== 'object' || Array.isArray(contenu)) {
      throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
    }
    return contenu as Record<string, unknown>;
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
}
