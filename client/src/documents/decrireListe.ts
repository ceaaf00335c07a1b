/** Description d'un état en liste : une ligne par fiche affichée, alignements réglés, totaux. */
import { estMonetaire } from '../commun/champsMonetaires';
import { dateDuJour } from '../noyau/dates';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { formaterMontant } from '../noyau/montants';
import { formaterNombre } from '../noyau/nombres';
import type { Structure } from '../noyau/structure';
import { ID_ENTETE, resoudreAlignement, type PreferencesAlignement } from './alignement';
import { referenceFiche } from './decrireFiche';
import type { DescriptionDocument } from './descriptionDocument';
import { profilPage, type Orientation } from './orientation';

/** Colonnes d'un état : celles de la liste, complétées en paysage par les champs courts suivants. */
export function colonnesListe(definition: DefinitionModule, orientation: Orientation): string[] {
  const { maxColonnes } = profilPage(orientation);
  const cles = [...definition.colonnes];
  if (orientation === 'landscape') {
    for (const champ of definition.champs) {
      if (cles.length >= maxColonnes) break;
      if (champ.type !== 'textarea' && !cles.includes(champ.cle)) cles.push(champ.cle);
    }
  }
  return cles.slice(0, maxColonnes);
}

const nombreOuZero = (v: unknown) => {
  const n = Number(v);
  return Number.isFinite(n) ? n : 0;
};

export function decrireListe(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  titre: string,
  orientation: Orientation,
  preferences: PreferencesAlignement,
  devise: string,
  structure: Structure,
): DescriptionDocument {
  const cles = colonnesListe(definition, orientation);
  const champs = cles.map((cle) => definition.champs.find((c) => c.cle === cle));
  const monetaire = champs.map((c) => (c ? estMonetaire(c) : false));
  const typeDe = (c: DefinitionChamp | undefined) => c?.type ?? 'texte';
  const alignementsEntetes = cles.map((cle, i) =>
    resoudreAlignement(preferences, ID_ENTETE, cle, typeDe(champs[i])),
  );
  const lignes = fiches.map((fiche) =>
    cles.map((cle, i) => {
      const valeur = fiche[cle];
      return monetaire[i] ? formaterMontant(valeur ?? 0, devise) : formaterNombre(valeur);
    }),
  );
  let ligneTotaux: string[] | undefined;
  if (monetaire.some(Boolean) && fiches.length > 1) {
    ligneTotaux = cles.map((cle, i) =>
      monetaire[i]
        ? formaterMontant(
            fiches.reduce((somme, f) => somme + nombreOuZero(f[cle]), 0),
            devise,
          )
        : '',
    );
    ligneTotaux[0] = `TOTAL (${fiches.length})`;
  }
  return {
    titre,
    reference: fiches.length === 1 ? referenceFiche(definition, fiches[0]) : undefined,
    dateDocument: dateDuJour(),
    structure,
    entetes: cles.map((cle, i) => champs[i]?.libelle ?? cle),
    lignes,
    ligneTotaux,
    alignements: alignementsEntetes.map((a) => a.h),
    alignementsEntetes,
    alignementsCellules: fiches.map((fiche) =>
      cles.map((cle, i) => resoudreAlignement(preferences, fiche.id, cle, typeDe(champs[i]))),
    ),
    densiteTableau: preferences.densiteGlobale,
    signable: true,
    orientation,
  };
}
