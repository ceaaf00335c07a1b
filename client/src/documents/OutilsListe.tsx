/** Outils de la liste d'un module : CSV, orientation, alignement, aperçu A4, soldes de congés, fiche vierge. */
import { useRef } from 'preact/hooks';
import type { DroitsRole } from '../acces/roles';
import type { DefinitionModule } from '../noyau/definitions';
import { BoutonTravail } from '../commun/BoutonTravail';
import { compterReglages } from './alignement';
import { BoutonsDocumentsOfficiels } from './BoutonsDocumentsOfficiels';
import { BoutonsTravauxOfficiels } from './BoutonsTravauxOfficiels';
import { actionsListe } from './travauxOfficiels';
import { OrientationModule } from './OrientationModule';
import type { DocumentsModule } from './useDocumentsModule';

export function OutilsListe({
  definition,
  droits,
  telephone,
  nombreAffichees,
  documents,
}: {
  definition: DefinitionModule;
  droits: DroitsRole;
  telephone: boolean;
  nombreAffichees: number;
  documents: DocumentsModule;
}) {
  const choixFichier = useRef<HTMLInputElement>(null);
  const occupe = documents.occupe !== '';
  const reglages = compterReglages(documents.alignement.preferences);
  /** Sur téléphone, choisir un outil (hors orientation) referme le tiroir. */
  const outil = (action: () => void) => () => {
    documents.fermerOutils();
    action();
  };
  const visibles = !telephone || documents.outilsOuverts;
  return (
    <div class="outils-liste-bloc">
      {telephone && (
        <button
          type="button"
          class="tandik-btn"
          aria-expanded={documents.outilsOuverts}
          data-testid="btn-outils-mobile"
          onClick={documents.basculerOutils}
        >
          Outils {documents.outilsOuverts ? '▴' : '▾'}
        </button>
      )}
      {visibles && (
        <div class={`outils-liste${telephone ? ' tiroir-outils' : ''}`}>
          {droits.peutEcrire && (
            <>
              <BoutonTravail
                testId={`csv-import-${definition.id}`}
                enCours={documents.travail === 'csv-import'}
                bloque={occupe}
                onClick={() => choixFichier.current?.click()}
              >
                Importer CSV
              </BoutonTravail>
              <input
                ref={choixFichier}
                type="file"
                accept=".csv,text/csv"
                hidden
                data-testid={`csv-fichier-${definition.id}`}
                onChange={(e) => {
                  const fichier = e.currentTarget.files?.[0];
                  // Vidé à chaque choix : le même fichier peut être choisi deux fois de suite.
                  e.currentTarget.value = '';
                  if (fichier) outil(() => void documents.liste.importerCsv(fichier))();
                }}
              />
            </>
          )}
          <BoutonTravail
            testId={`csv-export-${definition.id}`}
            enCours={documents.travail === 'csv-export'}
            bloque={nombreAffichees === 0 || occupe}
            onClick={outil(() => void documents.liste.exporterCsv())}
          >
            CSV
          </BoutonTravail>
          <OrientationModule type="liste" documents={documents} />
          <button
            type="button"
            class={`tandik-btn${documents.alignement.mode ? ' choisi' : ''}`}
            aria-pressed={documents.alignement.mode}
            title="Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau"
            data-testid={`alignement-cellules-${definition.id}`}
            onClick={outil(documents.alignement.basculer)}
          >
            {reglages > 0 ? `Alignement (${reglages})` : 'Alignement'}
          </button>
          <button
            type="button"
            class="tandik-btn"
            data-testid={`apercu-${definition.id}`}
            disabled={nombreAffichees === 0}
            onClick={outil(documents.liste.apercu)}
          >
            Aperçu
          </button>
          <BoutonsDocumentsOfficiels
            definition={definition}
            portee="liste"
            documents={documents}
            avantOuverture={documents.fermerOutils}
          />
          {definition.congesAcquis && (
            <button
              type="button"
              class="tandik-btn"
              data-testid={`soldes-conges-${definition.id}`}
              onClick={outil(documents.liste.soldesConges)}
            >
              Soldes de congés
            </button>
          )}
          <BoutonTravail
            testId={`fiche-vierge-${definition.id}`}
            enCours={documents.travail === 'fiche-vierge'}
            bloque={occupe}
            onClick={outil(() => void documents.liste.ficheVierge())}
          >
            Fiche vierge
          </BoutonTravail>
          <BoutonsTravauxOfficiels
            actions={actionsListe(definition)}
            documents={documents}
            avant={documents.fermerOutils}
          />
        </div>
      )}
    </div>
  );
}
