/** État du serveur du réseau local tel que le client le tient, lu des réponses de l'hôte. */

export interface SessionWifi {
  token: string;
  identifiant: string;
  nom_complet: string;
  role: string;
  device_label: string;
  derniere_activite_ms: number;
}

export interface EtatServeurWifi {
  actif: boolean;
  ip: string;
  port: number;
  url_base: string;
  sessions: SessionWifi[];
  revision: number;
}

export const PORT_WIFI = 47820;

export function etatWifiParDefaut(): EtatServeurWifi {
  return {
    actif: false,
    ip: '127.0.0.1',
    port: PORT_WIFI,
    url_base: '',
    sessions: [],
    revision: 0,
  };
}

export const estObjet = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

export function lireSessions(valeur: unknown): SessionWifi[] | null {
  if (!Array.isArray(valeur)) return null;
  return valeur.filter(estObjet).map((s) => ({
    token: String(s.token ?? ''),
    identifiant: String(s.identifiant ?? ''),
    nom_complet: String(s.nom_complet ?? ''),
    role: String(s.role ?? ''),
    device_label: String(s.device_label ?? ''),
    derniere_activite_ms: Number(s.derniere_activite_ms ?? 0),
  }));
}

/** Chaque champ absent ou illisible garde sa valeur par défaut. */
export function lireEtatServeur(texte: string | null): EtatServeurWifi {
  const defaut = etatWifiParDefaut();
  const brut: unknown = texte ? JSON.parse(texte) : null;
  if (!estObjet(brut)) return defaut;
  return {
    actif: brut.actif === true,
    ip: typeof brut.ip === 'string' ? brut.ip : defaut.ip,
    port: typeof brut.port === 'number' ? brut.port : defaut.port,
    url_base: typeof brut.url_base === 'string' ? brut.url_base : defaut.url_base,
    sessions: lireSessions(brut.sessions) ?? defaut.sessions,
    revision: typeof brut.revision === 'number' ? brut.revision : defaut.revision,
  };
}
