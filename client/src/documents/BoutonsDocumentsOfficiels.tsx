/**
 * Actions des documents officiels d'un module, sur la fiche ouverte ou dans les outils de la
 * liste : chacune ouvre son document dans l'aperçu A4, d'où il s'imprime et s'enregistre.
 */
import { useEffect, useState } from 'preact/hooks';
import { catalogueModules } from '../noyau/catalogueModules';
import { dateIsoDuJour } from '../noyau/dates';
import type { DefinitionDocument, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { texteErreur } from '../commun/texteErreur';
import { decrireFiche } from './decrireFiche';
import { decrireRegistre } from './decrireRegistre';
import {
  decrireTitreEmploi,
  MODELES_TITRE,
  natureTitre,
  sortieADemander,
} from './decrireTitreEmploi';
import { DialogueDateSortie } from './DialogueDateSortie';
import type { DocumentPrepare } from './documentPrepare';
import { DOCUMENTS_OFFICIELS, documentsDuModule, libelleDocument } from './documentsOfficiels';
import {
  contratsDuSalarie,
  lireDossierEmploi,
  SOURCES_EMPLOI,
  type DossierEmploi,
} from './dossierEmploi';
import { nomDocumentOfficiel } from './nomsFichiers';
import type { DocumentsModule } from './useDocumentsModule';

/** Matricule d'une fiche : son lien au salarié, ou sa clé pour le dossier lui-même. */
const matriculeDe = (definition: DefinitionModule, fiche: Fiche) =>
  String(fiche[definition.champLien ?? definition.champCle] ?? '').trim();

export function BoutonsDocumentsOfficiels({
  definition,
  portee,
  fiche,
  documents,
  avantOuverture,
}: {
  definition: DefinitionModule;
  portee: 'fiche' | 'liste';
  fiche?: Fiche;
  documents: DocumentsModule;
  /** Outils de la liste sur téléphone : le tiroir se referme avant l'aperçu. */
  avantOuverture?: () => void;
}) {
  const { structure, lire, inscrireAuJournal } = documents;
  const liste = documentsDuModule(definition, catalogueModules, portee, !inscrireAuJournal);
  const avecTitre = liste.some((d) => DOCUMENTS_OFFICIELS[d.id]?.genre === 'titre-emploi');
  const [emploi, setEmploi] = useState<DossierEmploi | null>(null);
  const [sortieDemandee, setSortieDemandee] = useState<DossierEmploi | null>(null);
  const [erreur, setErreur] = useState('');

  const lireTables = async () => {
    const [dossiers, contrats] = await Promise.all([
      lire(SOURCES_EMPLOI.dossiers.table),
      lire(SOURCES_EMPLOI.contrats.table),
    ]);
    return { dossiers, contrats };
  };

  // Le titre de travail proposé (certificat ou attestation) dépend du dossier et des contrats.
  const matricule = fiche ? matriculeDe(definition, fiche) : '';
  useEffect(() => {
    if (!avecTitre || !fiche) return;
    let actif = true;
    setEmploi(null);
    void lireTables()
      .then(({ dossiers, contrats }) => {
        const cle = SOURCES_EMPLOI.dossiers.champCle;
        const dossier = dossiers.find((d) => String(d[cle] ?? '').trim() === matricule);
        if (actif && (dossier || contrats.length > 0))
          setEmploi(lireDossierEmploi(dossier, contratsDuSalarie(matricule, contrats)));
      })
      .catch((e: unknown) => actif && setErreur(texteErreur(e)));
    return () => {
      actif = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [avecTitre, fiche, matricule]);

  const ouvrirTitre = (e: DossierEmploi) => {
    const modele = MODELES_TITRE[natureTitre(e)];
    const officiel = DOCUMENTS_OFFICIELS[modele.documentId];
    documents.ouvrirDocument({
      type: 'fiche',
      orientation: 'portrait',
      decrire: (o) => decrireTitreEmploi(e, structure, o),
      nomFichier: nomDocumentOfficiel(officiel.fichier, e.valeurs.matricule),
      emis: async () => {
        try {
          await inscrireAuJournal?.(
            modele.actionJournal,
            e.valeurs.matricule,
            `debut=${e.debut};sortie=${e.sortie}`,
          );
          return '';
        } catch (err) {
          return `Inscription au journal impossible : ${texteErreur(err)}`;
        }
      },
    });
  };

  const ouvrir = async (doc: DefinitionDocument) => {
    const officiel = DOCUMENTS_OFFICIELS[doc.id];
    avantOuverture?.();
    setErreur('');
    let prepare: DocumentPrepare | null = null;
    if (officiel.genre === 'fiche' && fiche) {
      prepare = {
        type: 'fiche',
        orientation: documents.orientations.fiche,
        decrire: (o) =>
          decrireFiche(definition, fiche, libelleDocument(doc), o, structure.devise, structure),
        nomFichier: nomDocumentOfficiel(officiel.fichier, matricule),
      };
    } else if (officiel.genre === 'registre') {
      try {
        const { dossiers, contrats } = await lireTables();
        prepare = {
          type: 'liste',
          orientation: 'landscape',
          decrire: (o) => decrireRegistre(dossiers, contrats, structure, o),
          nomFichier: nomDocumentOfficiel(officiel.fichier, dateIsoDuJour()),
        };
      } catch (e) {
        setErreur(texteErreur(e));
      }
    } else if (officiel.genre === 'titre-emploi' && emploi) {
      if (sortieADemander(emploi)) setSortieDemandee(emploi);
      else ouvrirTitre(emploi);
    }
    if (prepare) documents.ouvrirDocument(prepare);
  };

  const visibles = liste.filter(
    (d) =>
      DOCUMENTS_OFFICIELS[d.id].genre !== 'titre-emploi' ||
      (emploi !== null && MODELES_TITRE[natureTitre(emploi)].documentId === d.id),
  );
  return (
    <>
      {visibles.map((d) => (
        <button
          key={d.id}
          type="button"
          class="tandik-btn"
          data-testid={`document-${d.id}`}
          disabled={documents.occupe !== ''}
          onClick={() => void ouvrir(d)}
        >
          {libelleDocument(d)}
        </button>
      ))}
      {erreur && (
        <span class="erreur-date-sortie" role="alert">
          Lecture des dossiers impossible{'\u00a0'}: {erreur}
        </span>
      )}
      {sortieDemandee && (
        <DialogueDateSortie
          nom={sortieDemandee.valeurs.nom}
          debut={sortieDemandee.debut}
          annuler={() => setSortieDemandee(null)}
          valider={(date) => {
            setSortieDemandee(null);
            ouvrirTitre({ ...sortieDemandee, sortie: date });
          }}
        />
      )}
    </>
  );
}
