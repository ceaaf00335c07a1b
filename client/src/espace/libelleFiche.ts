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

export function libelleFiche(fiche: Record<string, unknown>): string {
  for (const cle of CHAMPS_NOMMANTS) {
    const valeur = fiche[cle];
    if (valeur === undefined || valeur === null) continue;
    const texte = String(valeur).trim();
    if (texte !== '') return texte;
  }
  return '';
}
