/** Nom d'une fiche en une ligne : suggestions, création rapide, actions d'une ligne. */
import { texteValeurRogne } from './texteValeur';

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

/** Le champ qui nomme la fiche (le premier renseigné de la liste ci-dessus, hors `sauf`). */
export function cleNommante(fiche: Record<string, unknown>, sauf?: string): string | undefined {
  return CHAMPS_NOMMANTS.find((cle) => cle !== sauf && texteValeurRogne(fiche[cle]) !== '');
}

export function libelleFiche(fiche: Record<string, unknown>, sauf?: string): string {
  const cle = cleNommante(fiche, sauf);
  return cle ? texteValeurRogne(fiche[cle]) : '';
}
