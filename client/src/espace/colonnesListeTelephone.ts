/** Les trois colonnes au plus du tableau sur téléphone, leurs en-têtes courts et leur alignement. */
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import { estMonnaieTelephone } from '../commun/champsMonetaires';

export type Alignement = 'gauche' | 'centre' | 'droite';

export interface ColonneListeTelephone {
  champ: DefinitionChamp;
  entete: string;
  alignement: Alignement;
  monnaie: boolean;
}

const MAX_COLONNES = 3;

const REGLES_ENTETE: readonly [RegExp, string][] = [
  [/^immatriculation/, 'Véhicule'],
  [/^num[ée]ro|n°/, 'Réf.'],
  [/^cat[ée]gorie/, 'Cat.'],
  [/^conducteur/, 'Conducteur'],
  [/^statut/, 'Statut'],
  [/^date/, 'Date'],
  [/^montant r[ée]ellement vers[ée]/, 'Versé'],
  [/^montant attendu/, 'Attendu'],
  [/^reste [àa] verser|arri[ée]r/, 'Arriéré'],
  [/^solde/, 'Solde'],
  [/^co[ûu]t total/, 'Coût'],
  [/^montant/, 'Montant'],
  [/^prix/, 'Prix'],
];

export function enteteCourt(libelle: string): string {
  const texte = libelle
    .replace(/\([^)]*\)/g, '')
    .replace(/\s+/g, ' ')
    .trim();
  const bas = texte.toLowerCase();
  const regle = REGLES_ENTETE.find(([motif]) => motif.test(bas));
  if (regle) return regle[1];
  if (texte.length <= 13) return texte;
  const premierMot = texte.split(' ')[0];
  if (premierMot.length >= 4 && premierMot.length <= 13) return premierMot;
  // Texte entier sur deux lignes : un mot coupé (« Nom du salar ») ne se lit pas.
  return texte;
}

function alignementDe(champ: DefinitionChamp): Alignement {
  if (estMonnaieTelephone(champ) || champ.type === 'entier' || champ.type === 'decimal') {
    return 'droite';
  }
  return champ.type === 'statut' || champ.type === 'date' ? 'centre' : 'gauche';
}

export function colonnesListeTelephone(definition: DefinitionModule): ColonneListeTelephone[] {
  const champs = definition.colonnes
    .map((cle) => definition.champs.find((champ) => champ.cle === cle))
    .filter((champ): champ is DefinitionChamp => champ !== undefined);
  if (champs.length === 0) return [];
  const [premier, ...suivants] = champs;
  const statut = suivants.find((champ) => champ.type === 'statut');
  const monnaie = suivants.find(estMonnaieTelephone);
  const places = MAX_COLONNES - (statut ? 1 : 0);
  const choisis = [premier];
  for (const champ of suivants) {
    if (choisis.length >= places) break;
    if (champ !== statut && champ !== monnaie) choisis.push(champ);
  }
  if (monnaie) {
    if (choisis.length < places) choisis.push(monnaie);
    else choisis[choisis.length - 1] = monnaie;
  }
  if (statut && choisis.length < MAX_COLONNES) choisis.push(statut);
  return choisis.map((champ) => ({
    champ,
    entete: enteteCourt(champ.libelle),
    alignement: alignementDe(champ),
    monnaie: estMonnaieTelephone(champ),
  }));
}

/** Somme d'une colonne d'argent : valeurs finies seulement, arrondie au centime. */
export function totalColonne(valeurs: readonly unknown[]): number {
  let total = 0;
  for (const valeur of valeurs) {
    if (valeur === '' || valeur === null || valeur === undefined) continue;
    const n = Number(valeur);
    if (Number.isFinite(n)) total += n;
  }
  return Math.round(total * 100) / 100;
}
