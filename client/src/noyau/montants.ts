/** Chiffres groupés par trois depuis la droite, séparés par une espace ordinaire. */
export function grouperMilliers(chiffres: string): string {
  return chiffres.replace(/\B(?=(\d{3})+(?!\d))/g, ' ');
}

/** Montant entier arrondi (demi vers +∞), milliers groupés, suivi de la devise. */
export function formaterMontant(valeur: unknown, devise = 'FCFA'): string {
  const nombre = Number(valeur);
  const arrondi = Number.isFinite(nombre) ? Math.round(nombre) : 0;
  const signe = arrondi < 0 ? '-' : '';
  return `${signe}${grouperMilliers(String(Math.abs(arrondi)))} ${devise}`;
}
