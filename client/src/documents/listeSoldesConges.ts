/**
 * L'état « Soldes de congés » décrit comme un module : ses lignes passent par les mêmes chemins
 * que toute liste (PDF, aperçu, CSV), sans code de document à part.
 */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { texteTaux, type SoldeConges } from '../noyau/soldesConges';
import { libelleFiche } from '../noyau/libelleFiche';

export const DATE_ILLISIBLE = 'date illisible';

/** Colonnes que l'écran d'un téléphone laisse au PDF et au CSV. */
export const COLONNES_SECONDAIRES: ReadonlySet<string> = new Set(['matricule', 'embauche']);

const libelleDe = (definition: DefinitionModule, cle: string, defaut: string) =>
  definition.champs.find((c) => c.cle === cle)?.libelle ?? defaut;

export function definitionSoldesConges(salaries: DefinitionModule, taux: number): DefinitionModule {
  return {
    id: 'soldes-conges',
    nom: 'Soldes de congés',
    nomCourt: 'Soldes-conges',
    icone: 'calendrier',
    table: '',
    objetCentral: 'Solde de congés',
    champs: [
      {
        cle: 'matricule',
        libelle: libelleDe(salaries, salaries.champCle, 'Matricule'),
        type: 'texte',
      },
      { cle: 'salarie', libelle: 'Salarié', type: 'texte' },
      {
        cle: 'embauche',
        libelle: libelleDe(salaries, salaries.congesAcquis?.champEmbauche ?? '', 'Embauche'),
        type: 'date',
      },
      { cle: 'acquis', libelle: `Acquis (${texteTaux(taux)} j/mois)`, type: 'decimal' },
      { cle: 'pris', libelle: 'Pris', type: 'decimal' },
      { cle: 'solde', libelle: 'Solde (jours)', type: 'decimal' },
    ],
    colonnes: ['matricule', 'salarie', 'embauche', 'acquis', 'pris', 'solde'],
    champCle: 'matricule',
    nomCleUnique: salaries.nomCleUnique,
    triDefaut: { colonne: 'salarie', sens: 'asc' },
    indicateurs: [],
    documents: [],
    exemples: [],
  };
}

/** Une ligne par salarié ; une embauche illisible se dit au lieu d'un chiffre inventé. */
export function lignesSoldesConges(
  salaries: DefinitionModule,
  soldes: readonly SoldeConges[],
): Fiche[] {
  return soldes.map(({ salarie, acquis, pris, solde }) => ({
    id: salarie.id,
    op_uuid: salarie.op_uuid,
    version_enregistrement: salarie.version_enregistrement,
    cree_le: salarie.cree_le,
    modifie_le: salarie.modifie_le,
    est_formation: salarie.est_formation,
    matricule: salarie[salaries.champCle] ?? '',
    salarie: libelleFiche(salarie),
    embauche: salarie[salaries.congesAcquis?.champEmbauche ?? ''] ?? '',
    acquis: acquis ?? DATE_ILLISIBLE,
    pris,
    solde: solde ?? DATE_ILLISIBLE,
  }));
}
