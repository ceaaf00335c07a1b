/** Stockage web en mémoire, pour les tests hors navigateur. */
export function stockageMemoire(valeurs: Record<string, string> = {}): Storage {
  const m = new Map(Object.entries(valeurs));
  return {
    get length() {
      return m.size;
    },
    clear: () => m.clear(),
    getItem: (k) => m.get(k) ?? null,
    key: (i) => [...m.keys()][i] ?? null,
    removeItem: (k) => void m.delete(k),
    setItem: (k, v) => void m.set(k, String(v)),
  };
}
