/** Espace insécable : un montant et sa devise ne se séparent jamais en fin de ligne. */
export const ESPACE_INSECABLE = '\u00a0';

/** Chiffres groupés par trois depuis la droite, séparés par `separateur`. */
export function grouperMilliers(chiffres: string, separateur = ' '): string {
  return chiffres.replace(/\B(?=(\d{3})+(?!\d))/g, separateur);
}

/** Montant entier arrondi (demi vers +∞), milliers groupés, suivi de la devise, le tout insécable. */
export function formaterMontant(valeur: unknown, devise = 'FCFA'): string {
  const nombre = Number(valeur);
  const arrondi = Number.isFinite(nombre) ? Math.round(nombre) : 0;
  const signe = arrondi < 0 ? '-' : '';
  const chiffres = grouperMilliers(String(Math.abs(arrondi)), ESPACE_INSECABLE);
  return `${signe}${chiffres}${ESPACE_INSECABLE}${devise}`;
}
