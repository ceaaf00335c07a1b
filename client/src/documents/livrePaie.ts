/**
 * Livre de paie d'un mois : une ligne par bulletin (numéro, matricule, nom, montants du module),
 * un total au bas de chaque page et le total général à la fin, en PDF comme en CSV.
 */
import { estMonetaire } from '../commun/champsMonetaires';
import { dateDuJour } from '../noyau/dates';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { sommeHorsAnnulees } from '../noyau/formules';
import { formaterMontant } from '../noyau/montants';
import type { Structure } from '../noyau/structure';
import { texteValeur } from '../noyau/texteValeur';
import { champNom } from './champsSalarie';
import type { DescriptionDocument } from './descriptionDocument';
import { libelleMois, type Mois } from './periodeMois';

/** Lignes sur une page paysage : assez peu pour que le total de la page tienne toujours dessous. */
export const LIGNES_PAR_PAGE_LIVRE = 15;

export interface ColonnesLivre {
  texte: DefinitionChamp[];
  montants: DefinitionChamp[];
}

export function colonnesLivre(definition: DefinitionModule): ColonnesLivre {
  const cles = [definition.champCle, definition.champLien, champNom(definition)?.cle];
  const texte = cles
    .map((cle) => definition.champs.find((c) => c.cle === cle))
    .filter((c): c is DefinitionChamp => !!c);
  return { texte, montants: definition.champs.filter(estMonetaire) };
}

/** Totaux des colonnes de montants, comptés comme les chiffres clés de la liste (annulés exclus). */
export const totauxLivre = (definition: DefinitionModule, fiches: readonly Fiche[]): number[] =>
  colonnesLivre(definition).montants.map((c) => sommeHorsAnnulees(fiches, c.cle));

export const titreLivre = (mois: Mois) => `Livre de paie — ${libelleMois(mois)}`;

/** Une description par page : le total de la page sous ses lignes, le total général sur la dernière. */
export function decrireLivrePaie(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
  mois: Mois,
  devise: string,
  structure: Structure,
): DescriptionDocument[] {
  const { texte, montants } = colonnesLivre(definition);
  const ligneTotal = (libelle: string, groupe: readonly Fiche[]) => [
    libelle,
    ...texte.slice(1).map(() => ''),
    ...totauxLivre(definition, groupe).map((t) => formaterMontant(t, devise)),
  ];
  const pages = Math.max(1, Math.ceil(fiches.length / LIGNES_PAR_PAGE_LIVRE));
  return Array.from({ length: pages }, (_, p) => {
    const groupe = fiches.slice(p * LIGNES_PAR_PAGE_LIVRE, (p + 1) * LIGNES_PAR_PAGE_LIVRE);
    const derniere = p === pages - 1;
    return {
      titre: titreLivre(mois),
      dateDocument: dateDuJour(),
      structure,
      entetes: [...texte, ...montants].map((c) => c.libelle),
      lignes: groupe.map((f) => [
        ...texte.map((c) => texteValeur(f[c.cle])),
        ...montants.map((c) => formaterMontant(f[c.cle] ?? 0, devise)),
      ]),
      ligneTotaux: ligneTotal(`Total page ${p + 1} (${groupe.length})`, groupe),
      ligneTotauxFin: derniere ? ligneTotal(`TOTAL GÉNÉRAL (${fiches.length})`, fiches) : undefined,
      alignements: [...texte.map(() => 'left' as const), ...montants.map(() => 'right' as const)],
      densiteTableau: 'compact',
      signable: derniere,
      orientation: 'landscape',
    };
  });
}

/** Lignes du CSV : en-têtes, un bulletin par ligne (montants bruts), puis la ligne de total. */
export function lignesCsvLivre(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
): unknown[][] {
  const { texte, montants } = colonnesLivre(definition);
  return [
    [...texte, ...montants].map((c) => c.libelle),
    ...fiches.map((f) => [...texte.map((c) => f[c.cle]), ...montants.map((c) => f[c.cle] ?? 0)]),
    [
      `TOTAL (${fiches.length})`,
      ...texte.slice(1).map(() => ''),
      ...totauxLivre(definition, fiches),
    ],
  ];
}
