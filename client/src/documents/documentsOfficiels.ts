/**
 * Documents officiels du catalogue que l'application sait produire : pour chacun, où son action
 * se montre et comment il se construit. Les modules n'ont pas de code : tout est ici, en données.
 */
import type { DefinitionModule, DefinitionDocument } from '../noyau/definitions';

export type GenreDocumentOfficiel = 'fiche' | 'registre' | 'titre-emploi';

export interface DocumentOfficiel {
  genre: GenreDocumentOfficiel;
  /** Où l'action se montre : sur la fiche ouverte, ou dans les outils de la liste. */
  portee: 'fiche' | 'liste';
  /** Début du nom de fichier, qui dit ce qu'est le document. */
  fichier: string;
  /** Modules où l'action se montre aussi, hors du module qui porte le document. */
  aussiSur?: readonly string[];
  /** Émission inscrite au journal : un appareil secondaire ne le propose pas. */
  journalise?: boolean;
}

export const DOCUMENTS_OFFICIELS: Readonly<Record<string, DocumentOfficiel>> = {
  'fiche-salarie-a4': { genre: 'fiche', portee: 'fiche', fichier: 'Fiche-individuelle' },
  'registre-personnel-a4': {
    genre: 'registre',
    portee: 'liste',
    fichier: 'Registre-personnel',
  },
  // Le titre de travail se cherche aussi depuis le dossier du salarié.
  'attestation-travail-a4': {
    genre: 'titre-emploi',
    portee: 'fiche',
    fichier: 'Attestation-travail',
    aussiSur: ['module1'],
    journalise: true,
  },
  'certificat-travail-a4': {
    genre: 'titre-emploi',
    portee: 'fiche',
    fichier: 'Certificat-travail',
    aussiSur: ['module1'],
    journalise: true,
  },
};

/** Nom affiché de l'action : celui du catalogue, sans le format. */
export const libelleDocument = (d: DefinitionDocument) => d.nom.replace(/\s*A4$/, '');

/** Documents dont l'action se montre dans ce module, pour cette portée. */
export function documentsDuModule(
  definition: DefinitionModule,
  catalogue: readonly DefinitionModule[],
  portee: 'fiche' | 'liste',
  /** Appareil secondaire : il n'écrit pas le journal, les documents journalisés n'y sont pas. */
  sansJournal: boolean,
): DefinitionDocument[] {
  return catalogue
    .flatMap((m) =>
      m.documents.filter((d) => {
        const officiel = DOCUMENTS_OFFICIELS[d.id];
        return (
          officiel !== undefined &&
          officiel.portee === portee &&
          (m.id === definition.id || officiel.aussiSur?.includes(definition.id) === true) &&
          !(sansJournal && officiel.journalise)
        );
      }),
    )
    .filter((d, i, tous) => tous.findIndex((x) => x.id === d.id) === i);
}
