/** Ce que la liste donne à son tableau, qu'il soit de bureau ou de téléphone. */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import type { SelectionListe } from './CasesSelection';
import type { LiensDuModule } from './lienDisparu';
import type { SensTri } from './listeAffichee';

export interface ProprietesTable {
  definition: DefinitionModule;
  affichees: readonly Fiche[];
  selection: SelectionListe;
  triColonne: string;
  triSens: SensTri;
  devise: string;
  trier: (colonne: string) => void;
  ouvrir: (fiche: Fiche) => void;
  liens: LiensDuModule | null;
}
