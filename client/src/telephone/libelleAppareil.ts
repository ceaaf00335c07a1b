/** Nom sous lequel l'appareil maître présente ce navigateur dans la liste des sessions. */
const REGLES: [RegExp, string][] = [
  [/android/i, 'Téléphone / Tablette Android'],
  [/iphone|ipad|ios/i, 'iPhone / iPad'],
  [/windows/i, 'Ordinateur Windows'],
  [/mac/i, 'Ordinateur Mac'],
];

export function libelleAppareil(agentUtilisateur: string): string {
  return REGLES.find(([motif]) => motif.test(agentUtilisateur))?.[1] ?? 'Navigateur collaborateur';
}
