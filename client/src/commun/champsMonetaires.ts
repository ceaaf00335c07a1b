/** Champs dont les valeurs se lisent comme de l'argent, dans la liste, la fiche et le formulaire. */
import type { DefinitionChamp } from '../noyau/definitions';

const CLES_ARGENT_CALCULE = ['total', 'reste', 'valeur', 'montant', 'cout', 'recette'];
const CLES_ARGENT_TELEPHONE = [
  'montant',
  'solde',
  'total',
  'verse',
  'attendu',
  'arriere',
  'avance',
  'cout',
  'prix',
  'part_',
];

export function estMonetaire(champ: DefinitionChamp): boolean {
  if (champ.type === 'montant') return true;
  return champ.type === 'calcule' && CLES_ARGENT_CALCULE.some((mot) => champ.cle.includes(mot));
}

/** Colonne d'argent du tableau téléphone (alignée à droite, totalisée). */
export function estMonnaieTelephone(champ: DefinitionChamp): boolean {
  if (champ.type === 'montant') return true;
  return (
    champ.type === 'calcule' &&
    CLES_ARGENT_TELEPHONE.some((mot) => champ.cle.includes(mot)) &&
    !champ.cle.includes('moyenne') &&
    !champ.cle.includes('pct')
  );
}

export function estNumerique(champ: DefinitionChamp): boolean {
  return estMonetaire(champ) || champ.type === 'entier' || champ.type === 'decimal';
}
