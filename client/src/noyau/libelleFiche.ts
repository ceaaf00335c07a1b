/** Nom d'une fiche en une ligne : suggestions, création rapide, actions d'une ligne. */

const CHAMPS_NOMMANTS = [
  'numero_evenement',
  'numero_contrat',
  'immatriculation',
  'nom_complet',
  'designation',
  'libelle',
  'numero_dossier',
  'code_client',
  'code_produit',
  'reference_article',
  'numero',
  'id',
];

const texteDe = (valeur: unknown): string =>
  valeur === undefined || valeur === null ? '' : String(valeur).trim();

/** Le champ qui nomme la fiche (le premier renseigné de la liste ci-dessus). */
export function cleNommante(fiche: Record<string, unknown>): string | undefined {
  return CHAMPS_NOMMANTS.find((cle) => texteDe(fiche[cle]) !== '');
}

export function libelleFiche(fiche: Record<string, unknown>): string {
  const cle = cleNommante(fiche);
  return cle ? texteDe(fiche[cle]) : '';
}
