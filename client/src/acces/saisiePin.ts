/** Règles de frappe et d'état du code PIN à six chiffres. */

export const LONGUEUR_PIN = 6;

/** Les caractères non numériques sont écartés et la saisie est coupée à six chiffres. */
export function filtrerPin(texte: string): string {
  return texte.replace(/\D/g, '').slice(0, LONGUEUR_PIN);
}

/**
 * Frappe dans un champ de PIN : le champ lui-même est ramené aux chiffres retenus, sans quoi il
 * montrerait encore la lettre ou le septième chiffre écartés.
 */
export const surFrappePin =
  (changer: (chiffres: string) => void) =>
  (e: { currentTarget: HTMLInputElement }): void => {
    const chiffres = filtrerPin(e.currentTarget.value);
    e.currentTarget.value = chiffres;
    changer(chiffres);
  };

export function pinComplet(pin: string): boolean {
  return /^\d{6}$/.test(pin);
}

export function etatSaisiePin(nombreChiffres: number, verificationEnCours: boolean): string {
  if (verificationEnCours) return 'Vérification sécurisée…';
  if (nombreChiffres === 0) return 'Saisissez vos 6 chiffres';
  if (nombreChiffres < LONGUEUR_PIN) return `${nombreChiffres} / 6 chiffres saisis`;
  return 'PIN complet — prêt à déverrouiller';
}
