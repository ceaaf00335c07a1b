/** Partage d'une ligne du formulaire en pourcentages entiers dont la somme fait 100. */

const PART_MINIMALE = 10;

export function repartir(poids: readonly number[]): number[] {
  const n = poids.length;
  if (n === 0) return [];
  if (n === 1) return [100];
  const somme = poids.reduce((total, p) => total + p, 0);
  if (somme <= 0) {
    const part = Math.floor(100 / n);
    return poids.map((_, i) => (i === 0 ? part + (100 - part * n) : part));
  }
  if (somme === 100) return [...poids];

  const parts = poids.map((p) => (p / somme) * 100);
  const resultat = parts.map((part) => Math.max(PART_MINIMALE, Math.floor(part)));
  let total = resultat.reduce((t, p) => t + p, 0);
  const positions = poids.map((_, i) => i);

  if (total < 100) {
    const fraction = (i: number) => parts[i] - Math.floor(parts[i]);
    const ordre = positions.sort(
      (a, b) => fraction(b) - fraction(a) || poids[b] - poids[a] || a - b,
    );
    for (let pas = 0; total < 100; pas++) {
      resultat[ordre[pas % n]]++;
      total++;
    }
  } else if (total > 100) {
    const ordre = positions.sort((a, b) => parts[b] - parts[a] || a - b);
    // Les champs déjà au minimum sont sautés ; le nombre de tours est borné.
    for (let pas = 0; total > 100 && pas < 4 * n; pas++) {
      const i = ordre[pas % n];
      if (resultat[i] <= PART_MINIMALE) continue;
      resultat[i]--;
      total--;
    }
  }
  return resultat;
}
