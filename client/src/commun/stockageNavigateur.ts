/** Accès aux stockages web : leur simple lecture peut lever une erreur quand le navigateur les refuse. */
export function stockageLocal(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

export function stockageSession(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}
