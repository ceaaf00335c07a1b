/** Rangement des champs en lignes d'au plus quatre, avec leurs parts de largeur sur grand écran. */
import type { DefinitionChamp } from '../noyau/definitions';
import { profilLargeur, type Profil } from './profilLargeur';
import { repartir } from './repartition';

export interface DispositionChamp {
  cle: string;
  profil: Profil;
  poidsBase: number;
  pourcentage: number;
  ligneIndex: number;
}

interface Place {
  cle: string;
  profil: Profil;
  poidsBase: number;
}

const MAX_PAR_LIGNE = 4;
const PLEINE_LIGNE = 100;
const SEUIL_ISOLE = 30;
const TOLERANCE_FUSION = 115;

/** Disposition prise par un champ sans calcul : formulaire, puis dialogue de création rapide. */
export const DISPOSITION_PAR_DEFAUT = { profil: 'modere', pourcentage: 25, ligneIndex: 0 } as const;
export const DISPOSITION_PAR_DEFAUT_RAPIDE = {
  profil: 'modere',
  pourcentage: 50,
  ligneIndex: 0,
} as const;

const somme = (ligne: readonly Place[]) => ligne.reduce((t, p) => t + p.poidsBase, 0);

function remplirLignes(places: readonly Place[]): Place[][] {
  const lignes: Place[][] = [];
  let courante: Place[] = [];
  const fermer = () => {
    if (courante.length > 0) lignes.push(courante);
    courante = [];
  };
  for (const place of places) {
    if (place.poidsBase >= PLEINE_LIGNE) {
      fermer();
      lignes.push([place]);
      continue;
    }
    if (
      courante.length > 0 &&
      (somme(courante) + place.poidsBase > PLEINE_LIGNE || courante.length >= MAX_PAR_LIGNE)
    ) {
      fermer();
    }
    courante.push(place);
  }
  fermer();
  return lignes;
}

/** Un champ court resté seul rejoint la ligne précédente, ou en reçoit le dernier champ. */
function reequilibrer(lignes: Place[][]): Place[][] {
  const resultat = lignes.map((ligne) => [...ligne]);
  let i = 1;
  while (i < resultat.length) {
    const ligne = resultat[i];
    const precedente = resultat[i - 1];
    if (
      ligne.length === 1 &&
      ligne[0].poidsBase <= SEUIL_ISOLE &&
      precedente[0].poidsBase < PLEINE_LIGNE
    ) {
      if (
        precedente.length < MAX_PAR_LIGNE &&
        somme(precedente) + ligne[0].poidsBase <= TOLERANCE_FUSION
      ) {
        precedente.push(ligne[0]);
        resultat.splice(i, 1);
        continue;
      }
      if (precedente.length >= 2) ligne.unshift(precedente.pop() as Place);
    }
    i++;
  }
  return resultat;
}

export function disposerLignes(
  champs: readonly DefinitionChamp[],
): Record<string, DispositionChamp> {
  const places = champs.map((champ) => ({ cle: champ.cle, ...profilLargeur(champ) }));
  const disposition: Record<string, DispositionChamp> = {};
  reequilibrer(remplirLignes(places)).forEach((ligne, ligneIndex) => {
    const parts = repartir(ligne.map((p) => p.poidsBase));
    ligne.forEach((place, rang) => {
      disposition[place.cle] = { ...place, pourcentage: parts[rang], ligneIndex };
    });
  });
  return disposition;
}

/** Champs regroupés par ligne, dans leur ordre : chaque ligne devient une rangée sur grand écran. */
export function regrouperParLigne<T extends { cle: string }>(
  champs: readonly T[],
  disposition: Readonly<Record<string, DispositionChamp>>,
): T[][] {
  const lignes: T[][] = [];
  let precedente: number | undefined;
  for (const champ of champs) {
    const ligne = disposition[champ.cle]?.ligneIndex;
    if (lignes.length === 0 || ligne !== precedente) lignes.push([]);
    lignes[lignes.length - 1].push(champ);
    precedente = ligne;
  }
  return lignes;
}
