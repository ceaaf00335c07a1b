/** Actions documentaires d'une fiche ouverte : WhatsApp, orientation, aperçu, impression, PDF. */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { BoutonTravail } from '../commun/BoutonTravail';
import { BoutonsDocumentsOfficiels } from './BoutonsDocumentsOfficiels';
import { BoutonsTravauxOfficiels } from './BoutonsTravauxOfficiels';
import { actionsFiche } from './travauxOfficiels';
import { OrientationModule } from './OrientationModule';
import type { DocumentsModule } from './useDocumentsModule';

export function ActionsFicheDocuments({
  definition,
  fiche,
  telephone,
  documents,
}: {
  definition: DefinitionModule;
  fiche: Fiche;
  telephone: boolean;
  documents: DocumentsModule;
}) {
  return (
    <div class="actions-fiche-documents">
      <button type="button" class="tandik-btn" onClick={() => documents.fiche.whatsapp(fiche)}>
        WhatsApp
      </button>
      <OrientationModule type="fiche" documents={documents} />
      <BoutonsDocumentsOfficiels
        definition={definition}
        portee="fiche"
        fiche={fiche}
        documents={documents}
      />
      <button type="button" class="tandik-btn" onClick={() => documents.fiche.apercu(fiche)}>
        Aperçu
      </button>
      <button
        type="button"
        class="tandik-btn"
        data-testid={`imprimer-${definition.id}`}
        onClick={() => documents.fiche.imprimer(fiche)}
      >
        Imprimer
      </button>
      <BoutonTravail
        testId={`pdf-${definition.id}`}
        enCours={documents.travail === 'pdf-fiche'}
        bloque={documents.occupe !== ''}
        onClick={() =>
          telephone ? documents.fiche.apercu(fiche) : void documents.fiche.exporterPdf(fiche)
        }
      >
        {telephone ? 'PDF interne' : 'Exporter PDF'}
      </BoutonTravail>
      <BoutonsTravauxOfficiels
        actions={actionsFiche(definition)}
        documents={documents}
        fiche={fiche}
      />
    </div>
  );
}
