/** Description d'une fiche individuelle : chaque champ du module en paire rubrique / information. */
import { estMonetaire } from '../commun/champsMonetaires';
import { valeurAffichee } from '../commun/valeurCellule';
import { dateDuJour } from '../noyau/dates';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import type { Structure } from '../noyau/structure';
import type { DescriptionDocument } from './descriptionDocument';
import type { Orientation } from './orientation';

/** Référence d'une fiche : sa première colonne de liste, sinon le début de son identifiant. */
export function referenceFiche(definition: DefinitionModule, fiche: Fiche): string {
  const valeur = fiche[definition.colonnes[0]];
  return valeur === undefined || valeur === null ? fiche.id.slice(0, 8) : String(valeur);
}

export function decrireFiche(
  definition: DefinitionModule,
  fiche: Fiche,
  titre: string,
  orientation: Orientation,
  devise: string,
  structure: Structure,
): DescriptionDocument {
  const paires = definition.champs.map((champ): [string, string] => [
    champ.libelle,
    // Un montant absent se lit 0 ; tout autre champ vide, un tiret.
    valeurAffichee(champ, fiche[champ.cle] ?? (estMonetaire(champ) ? 0 : ''), devise).trim() || '—',
  ]);
  const commun = {
    titre,
    reference: referenceFiche(definition, fiche),
    dateDocument: dateDuJour(),
    structure,
    signable: true,
    densiteTableau: 'normal' as const,
    orientation,
  };
  if (orientation === 'portrait') {
    return {
      ...commun,
      entetes: ['Rubrique', 'Information enregistrée'],
      lignes: paires.map(([l, v]) => [l, v]),
      largeursColonnes: ['34%', '66%'],
      alignements: ['left', 'left'],
    };
  }
  const moitie = Math.ceil(paires.length / 2);
  const gauche = paires.slice(0, moitie);
  const droite = paires.slice(moitie);
  return {
    ...commun,
    entetes: ['Rubrique', 'Information', 'Rubrique', 'Information'],
    lignes: gauche.map((g, i) => [...g, ...(droite[i] ?? ['', ''])]),
    largeursColonnes: ['19%', '31%', '19%', '31%'],
    alignements: ['left', 'left', 'left', 'left'],
  };
}
