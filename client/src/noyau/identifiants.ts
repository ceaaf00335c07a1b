/**
 * UUID version 4 en minuscules. Une page servie en HTTP sur le réseau local n'est pas un
 * contexte sécurisé : randomUUID y manque, getRandomValues reste disponible.
 */
export function nouvelIdentifiant(): string {
  if (typeof crypto.randomUUID === 'function') return crypto.randomUUID();
  const octets = crypto.getRandomValues(new Uint8Array(16));
  octets[6] = (octets[6] & 0x0f) | 0x40;
  octets[8] = (octets[8] & 0x3f) | 0x80;
  const hex = Array.from(octets, (o) => o.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

/** Instant ISO 8601 UTC avec millisecondes et Z final. */
export const instantIso = (ms: number = Date.now()): string => new Date(ms).toISOString();
