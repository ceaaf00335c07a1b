/** Lignes à dessiner d'une longue liste : celles qui croisent la fenêtre, plus une marge. */

export interface Plage {
  debut: number;
  fin: number;
}

export function plageVisible(
  nombre: number,
  hauteurLigne: number,
  hautDesLignes: number,
  hauteurFenetre: number,
  marge: number,
): Plage {
  if (nombre === 0) return { debut: 0, fin: 0 };
  const premiere = Math.floor(Math.max(0, -hautDesLignes) / hauteurLigne);
  const derniere = Math.ceil(Math.max(0, hauteurFenetre - hautDesLignes) / hauteurLigne);
  const debut = Math.min(nombre, Math.max(0, premiere - marge));
  const fin = Math.min(nombre, Math.max(debut, derniere + marge));
  return { debut, fin };
}
