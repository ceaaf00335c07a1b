/** Requêtes d'un appareil secondaire vers les routes du serveur de l'appareil maître. */
import type { Fiche } from '../noyau/fiche';

export type Recuperer = (adresse: string, init?: RequestInit) => Promise<Response>;

export interface ReponseHoteWifi {
  statut: number;
  corps: Record<string, unknown>;
  entetes: Headers;
}

/** Le réseau n'a pas répondu du tout : à distinguer d'un refus de l'appareil maître. */
export class ErreurReseauWifi extends Error {
  constructor(cause: unknown) {
    super('Réseau Wi-Fi injoignable.', { cause });
  }
}

export interface OptionsRequete {
  methode?: 'GET' | 'POST';
  corps?: unknown;
  jeton?: string;
  entetes?: Record<string, string>;
}

/**
 * Toujours sans cache : une copie ou une réponse d'hier ne doit jamais passer pour l'état
 * présent. Un corps qui n'est pas du JSON se lit comme un objet vide.
 */
export async function requeteHoteWifi(
  recuperer: Recuperer,
  chemin: string,
  options: OptionsRequete = {},
): Promise<ReponseHoteWifi> {
  const entetes: Record<string, string> = { Accept: 'application/json', ...options.entetes };
  if (options.jeton) entetes.Authorization = `Bearer ${options.jeton}`;
  if (options.corps !== undefined) entetes['Content-Type'] = 'application/json';
  let reponse: Response;
  try {
    reponse = await recuperer(chemin, {
      method: options.methode ?? 'GET',
      headers: entetes,
      cache: 'no-store',
      body: options.corps === undefined ? undefined : JSON.stringify(options.corps),
    });
  } catch (e) {
    throw new ErreurReseauWifi(e);
  }
  let corps: Record<string, unknown> = {};
  if (reponse.status !== 304) {
    try {
      const lu: unknown = await reponse.json();
      if (typeof lu === 'object' && lu !== null && !Array.isArray(lu)) {
        corps = lu as Record<string, unknown>;
      }
    } catch {
      // Corps vide ou illisible : seul le statut compte.
    }
  }
  return { statut: reponse.status, corps, entetes: reponse.headers };
}

export const texteDe = (valeur: unknown): string => (typeof valeur === 'string' ? valeur : '');

export const estObjet = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

export const estFiche = (v: unknown): v is Fiche => estObjet(v) && typeof v.id === 'string';
