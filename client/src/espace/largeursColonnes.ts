/**
 * Largeurs des colonnes du tableau de bureau, tirées du contenu : les colonnes qui identifient
 * la fiche (la première, le nom) ne descendent jamais sous une largeur lisible ; quand la place
 * manque, les colonnes de moindre importance disparaissent avant qu'une colonne clé soit coupée.
 */
import { estCleIdentifiante } from '../formulaire/profilLargeur';
import type { DefinitionChamp } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { estNumerique } from '../commun/champsMonetaires';
import { valeurAffichee } from '../commun/valeurCellule';

/** Largeurs fixes : case à cocher et actions de ligne (« Ouvrir » et le crayon). */
export const LARGEUR_CASE = 44;
export const LARGEUR_ACTIONS = 124;

// Estimations en pixels pour une police de 14 px (cellules) et 12,5 px grasse (en-têtes).
const PX_CARACTERE = 8;
const PX_CARACTERE_ENTETE = 7.8;
// Pastille « EXEMPLE » devant la première valeur d'un exemple, marges comprises.
const PX_BADGE_EXEMPLE = 84;
const MARGES = 18;
const MARGES_ENTETE = 22;
const MARQUE_TRI = 52;
const LARGEUR_LIBRE_MAX = 260;
const LARGEUR_CLE_MAX = 220;
const LARGEUR_MIN = 72;
const LIGNES_ETUDIEES = 200;

export interface ColonneTenue {
  champ: DefinitionChamp;
  largeur: number;
}

/** Colonne qui nomme la fiche : la première, le nom de la personne ou une valeur clé (matricule…). */
export const estColonneCle = (champ: DefinitionChamp, position: number): boolean =>
  position === 0 || champ.cle === 'nom_complet' || estCleIdentifiante(champ.cle);

/** Ordre de retrait quand la place manque : texte libre, puis chiffres et dates, puis statut. */
function importance(champ: DefinitionChamp, position: number): number {
  if (estColonneCle(champ, position)) return 3;
  if (champ.type === 'statut') return 2;
  if (estNumerique(champ) || champ.type === 'date') return 1;
  return 0;
}

function largeursDe(
  champ: DefinitionChamp,
  position: number,
  fiches: readonly Fiche[],
  devise: string,
  trie: boolean,
) {
  let plusLong = 0;
  for (const fiche of fiches.slice(0, LIGNES_ETUDIEES)) {
    const texte = valeurAffichee(champ, fiche[champ.cle], devise);
    const badge = position === 0 && fiche.est_exemple === true ? PX_BADGE_EXEMPLE : 0;
    plusLong = Math.max(plusLong, texte.length * PX_CARACTERE + badge);
  }
  const contenu = plusLong + MARGES + (champ.type === 'statut' ? 24 : 0);
  const entete =
    champ.libelle.length * PX_CARACTERE_ENTETE + MARGES_ENTETE + (trie ? MARQUE_TRI : 0);
  const cle = estColonneCle(champ, position);
  const ideale = Math.min(Math.max(contenu, entete), cle ? LARGEUR_CLE_MAX : LARGEUR_LIBRE_MAX);
  // Seul un texte libre s'abrège (valeur complète en infobulle), jamais sous son en-tête ;
  // identifiants, nombres, dates et statuts se lisent entiers.
  const libre = !cle && importance(champ, position) === 0;
  const minimale = libre ? Math.max(LARGEUR_MIN, entete) : ideale;
  return { ideale: Math.ceil(ideale), minimale: Math.ceil(Math.min(minimale, ideale)) };
}

export function colonnesTenues(
  colonnes: readonly DefinitionChamp[],
  fiches: readonly Fiche[],
  devise: string,
  largeurDisponible: number,
  triColonne = '',
): ColonneTenue[] {
  const mesures = colonnes.map((champ, position) => ({
    champ,
    position,
    importance: importance(champ, position),
    ...largeursDe(champ, position, fiches, devise, champ.cle === triColonne),
  }));
  const place = largeurDisponible - LARGEUR_CASE - LARGEUR_ACTIONS;
  // Les colonnes clés d'abord, puis les plus importantes tant qu'elles tiennent : une colonne
  // trop large pour la place restante cède la sienne à une suivante plus étroite.
  const retenues = new Set<number>();
  let occupee = 0;
  for (const m of [...mesures].sort(
    (a, b) => b.importance - a.importance || a.position - b.position,
  )) {
    if (m.importance < 3 && occupee + m.minimale > place) continue;
    retenues.add(m.position);
    occupee += m.minimale;
  }
  const gardees = mesures.filter((m) => retenues.has(m.position));
  const somme = (champ: 'minimale' | 'ideale') => gardees.reduce((t, m) => t + m[champ], 0);
  // La place restante va aux colonnes qui ont été abrégées, au prorata de ce qui leur manque.
  const manque = somme('ideale') - somme('minimale');
  const surplus = Math.max(0, place - somme('minimale'));
  const part = manque > 0 ? Math.min(1, surplus / manque) : 0;
  return gardees.map((m) => ({
    champ: m.champ,
    largeur: Math.floor(m.minimale + (m.ideale - m.minimale) * part),
  }));
}
