/**
 * Actions documentaires d'un module (PDF, aperçu, impression, CSV, fiche vierge, alignement) et leur
 * état, rassemblés hors de l'espace de travail : celui-ci ne fait que les brancher.
 */
import './documents.css';
import { useCallback, useMemo, useState } from 'preact/hooks';
import type { DroitsRole } from '../acces/roles';
import { cadenceLimitee } from '../commun/cadenceLimitee';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import type { Structure } from '../noyau/structure';
import {
  alignerCellule,
  alignerColonne,
  changerDensite,
  enregistrerAlignement,
  ID_ENTETE,
  lireAlignement,
  reinitialiserAlignement,
  type PreferencesAlignement,
  type ReglageCellule,
} from './alignement';
import type { CibleAlignement, PorteeAlignement } from './BarreAlignement';
import { decrireFiche } from './decrireFiche';
import { decrireListe } from './decrireListe';
import type { DescriptionDocument } from './descriptionDocument';
import type { DocumentPrepare } from './documentPrepare';
import { partagerFichier } from './enregistrementFichier';
import { exporterCsv } from './exportCsv';
import { exporterFicheVierge, exporterPdf } from './exportPdf';
import { imprimerDocument } from './htmlImpression';
import { DialogueImport } from './DialogueImport';
import { ecrirePlanImport, preparerImport } from './importCsv';
import { lignesAEcrire, type PlanImport } from './planImport';
import { resumePlan } from './resumeImport';
import { ModaleSoldesConges } from './ModaleSoldesConges';
import { nomPdfFiche, nomPdfListe } from './nomsFichiers';
import {
  libelleOrientation,
  lireOrientations,
  memoriserOrientation,
  type Orientation,
  type PreferencesOrientation,
} from './orientation';
import { rendreDescriptionPdf } from './rendreDescription';
import { resumeWhatsApp } from './resumeWhatsApp';
import { useDocumentsOfficiels } from './useDocumentsOfficiels';
import type { TravailDocument } from './travailDocument';
import { VisionneuseA4 } from './VisionneuseA4';
import { ouvrirWhatsApp } from './whatsapp';

type Apercu =
  | { type: 'fiche'; fiche: Fiche }
  | { type: 'liste'; fiches: Fiche[]; titre: string }
  | { type: 'document'; document: DocumentPrepare };

/** Import lu et comparé, en attente de confirmation. */
interface ImportPrevu {
  plan: PlanImport;
  planifier: (existantes: readonly Fiche[]) => PlanImport;
  nomFichier: string;
}

export interface ContexteDocuments {
  definition: DefinitionModule;
  droits: DroitsRole;
  devise: string;
  structure: Structure;
  source: FichesDuMode;
  affichees: readonly Fiche[];
  selection: ReadonlySet<string>;
  message: string;
  afficherMessage: (message: string) => void;
  /** Après un import : relire la liste et prévenir le cadre. */
  donneesImportees: () => Promise<void>;
  /**
   * Inscription au journal d'un document émis (certificat, attestation) ; absente là où le journal
   * ne s'écrit pas (appareil secondaire) : ces documents n'y sont pas proposés.
   */
  inscrireAuJournal?: (action: string, cible: string, details: string) => Promise<void>;
}

/** Le mode alignement survit au changement de module (la cible, elle, est oubliée). */
let modeAlignementRetenu = false;

const texteErreur = (e: unknown) => (e instanceof Error ? e.message : String(e));

export function useDocumentsModule(c: ContexteDocuments) {
  const { definition, devise, structure } = c;
  const [orientations, setOrientations] = useState<PreferencesOrientation>(lireOrientations);
  const [listeOrientationChangee, setListeOrientationChangee] = useState(false);
  const [preferences, setPreferences] = useState<PreferencesAlignement>(() =>
    lireAlignement(definition.id),
  );
  const [modeAlignement, setModeAlignementLocal] = useState(modeAlignementRetenu);
  const setModeAlignement = (actif: boolean) => {
    modeAlignementRetenu = actif;
    setModeAlignementLocal(actif);
  };
  const [cible, setCible] = useState<CibleAlignement | null>(null);
  const [portee, setPortee] = useState<PorteeAlignement>('cellule');
  const [apercu, setApercu] = useState<Apercu | null>(null);
  const [occupe, setOccupe] = useState('');
  const [travail, setTravail] = useState<TravailDocument | ''>('');
  const [outilsOuverts, setOutilsOuverts] = useState(false);
  const [importPrevu, setImportPrevu] = useState<ImportPrevu | null>(null);
  const [soldesOuverts, setSoldesOuverts] = useState(false);

  const changerOrientation = (type: 'fiche' | 'liste', o: Orientation) => {
    setOrientations(memoriserOrientation(type, o));
    if (type === 'liste') setListeOrientationChangee(true);
  };

  const descriptionFiche = useCallback(
    (fiche: Fiche): DescriptionDocument =>
      decrireFiche(
        definition,
        fiche,
        definition.objetCentral,
        orientations.fiche,
        devise,
        structure,
      ),
    [definition, orientations.fiche, devise, structure],
  );
  const descriptionListe = useCallback(
    (fiches: readonly Fiche[], titre: string): DescriptionDocument =>
      decrireListe(definition, fiches, titre, orientations.liste, preferences, devise, structure),
    [definition, orientations.liste, preferences, devise, structure],
  );

  /** Un long travail affiche son état ; la fenêtre reste vivante (rendu hors de la page). */
  const enCours = async (origine: TravailDocument, texte: string, faire: () => Promise<void>) => {
    setOccupe(texte);
    setTravail(origine);
    try {
      await faire();
    } finally {
      setOccupe('');
      setTravail('');
    }
  };

  /** Un document officiel émis s'inscrit ; l'échec de l'inscription s'ajoute au message. */
  const noterEmission = async (message: string) => {
    const suite =
      apercu?.type === 'document' && apercu.document.emis ? await apercu.document.emis() : '';
    return suite ? `${message} ${suite}` : message;
  };

  const exporter = (
    d: DescriptionDocument,
    nomFichier: string,
    ouvrirApres: boolean,
    origine: TravailDocument,
  ) =>
    enCours(origine, 'Création du PDF en cours…', async () => {
      const o = d.orientation ?? 'portrait';
      try {
        const r = await exporterPdf(d, nomFichier, ouvrirApres);
        const message = `${r.message} (${libelleOrientation(o)})`;
        c.afficherMessage(r.ok ? await noterEmission(message) : message);
      } catch (e) {
        c.afficherMessage(`Erreur export PDF : ${texteErreur(e)}`);
      }
    });

  const imprimer = async (d: DescriptionDocument) => {
    try {
      const r = imprimerDocument(d);
      c.afficherMessage(
        await noterEmission(`${r.message} (${libelleOrientation(d.orientation ?? 'portrait')})`),
      );
    } catch (e) {
      c.afficherMessage(`Erreur impression : ${texteErreur(e)}`);
    }
  };

  const affichesSelectionnes = () => c.affichees.filter((f) => c.selection.has(f.id));

  const description = useMemo(() => {
    if (!apercu) return null;
    if (apercu.type === 'document') return apercu.document.decrire(apercu.document.orientation);
    return apercu.type === 'fiche'
      ? descriptionFiche(apercu.fiche)
      : descriptionListe(apercu.fiches, apercu.titre);
  }, [apercu, descriptionFiche, descriptionListe]);

  const enregistrerPreferences = (suivantes: PreferencesAlignement) =>
    setPreferences(enregistrerAlignement(definition.id, suivantes));

  const alignement = {
    preferences,
    mode: modeAlignement,
    cible,
    portee,
    changerPortee: setPortee,
    basculer: () => {
      const actif = !modeAlignement;
      setModeAlignement(actif);
      const premiere = c.affichees[0];
      if (actif && !cible && premiere && definition.colonnes[0]) {
        setCible({ ficheId: premiere.id, cle: definition.colonnes[0], ligne: 1 });
        setPortee('cellule');
      }
    },
    /** Clic (mode actif) ou double clic sur une cellule ou un en-tête. */
    cibler: (ficheId: string, cle: string, ligne?: number) => {
      setModeAlignement(true);
      setCible({ ficheId, cle, ligne });
      setPortee(ficheId === ID_ENTETE ? 'colonne' : 'cellule');
    },
    appliquer: (reglage: ReglageCellule) => {
      if (!cible) {
        if (reglage.pad) enregistrerPreferences(changerDensite(preferences, reglage.pad));
        return;
      }
      enregistrerPreferences(
        portee === 'colonne'
          ? alignerColonne(preferences, cible.cle, reglage)
          : alignerCellule(preferences, cible.ficheId, cible.cle, reglage),
      );
    },
    reinitialiser: () => setPreferences(reinitialiserAlignement(definition.id)),
  };

  const nomApercu =
    apercu?.type === 'document'
      ? apercu.document.nomFichier
      : apercu?.type === 'fiche'
        ? nomPdfFiche(definition, apercu.fiche)
        : nomPdfListe(definition);
  const typeApercu = apercu?.type === 'document' ? apercu.document.type : apercu?.type;

  const officiels = useDocumentsOfficiels({
    definition,
    source: c.source,
    devise,
    structure,
    afficherMessage: c.afficherMessage,
    // Un document de paie a sa mise en page propre : il s'affiche comme une fiche, en portrait.
    ouvrirApercu: (d, nomFichier) =>
      setApercu({
        type: 'document',
        document: { type: 'fiche', orientation: 'portrait', decrire: () => d, nomFichier },
      }),
  });

  const ouvrirFichierPdfApercu = (ouvrirApres: boolean) => () =>
    description
      ? exporter(description, nomApercu, ouvrirApres, ouvrirApres ? 'pdf-externe' : 'pdf-apercu')
      : Promise.resolve();

  /** Un document officiel partagé est émis lui aussi : le partage passe par son inscription. */
  const partagerEmis = (d: DescriptionDocument, nom: string) => async () => {
    try {
      const r = await partagerFichier(
        nom,
        'application/pdf',
        await rendreDescriptionPdf(d),
        d.titre,
      );
      c.afficherMessage(r.ok ? await noterEmission(r.message) : r.message);
    } catch {
      c.afficherMessage('Partage PDF impossible.');
    }
  };

  const visionneuse =
    apercu && description && typeApercu ? (
      <VisionneuseA4
        description={description}
        type={typeApercu}
        nomFichier={nomApercu}
        statutEspace={occupe || c.message}
        travail={travail}
        changerOrientation={(o) =>
          // L'orientation d'un document officiel vaut pour cet aperçu, pas pour les préférences.
          apercu.type === 'document'
            ? setApercu({ ...apercu, document: { ...apercu.document, orientation: o } })
            : changerOrientation(apercu.type, o)
        }
        imprimer={() => imprimer(description)}
        enregistrerPdf={ouvrirFichierPdfApercu(false)}
        ouvrirExterne={ouvrirFichierPdfApercu(true)}
        partagerFiche={
          apercu.type === 'fiche'
            ? () => whatsapp(apercu.fiche)
            : apercu.type === 'document' && apercu.document.emis
              ? partagerEmis(description, nomApercu)
              : undefined
        }
        produirePdfBase64={() => rendreDescriptionPdf(description)}
        fermer={() => setApercu(null)}
      />
    ) : null;

  const annulerImport = (plan: PlanImport) => {
    setImportPrevu(null);
    c.afficherMessage(
      lignesAEcrire(plan) > 0
        ? 'Import CSV annulé : aucune fiche écrite.'
        : `Import CSV : ${resumePlan(plan)} ; aucune fiche écrite.`,
    );
  };

  const confirmerImport = ({ planifier }: ImportPrevu) => {
    setImportPrevu(null);
    return enCours('csv-import', 'Import CSV en cours…', async () => {
      let plan: PlanImport;
      try {
        plan = planifier(await c.source.lire(definition.table));
      } catch (e) {
        c.afficherMessage(`Import CSV impossible : ${texteErreur(e)}`);
        return;
      }
      const r = await ecrirePlanImport(plan, {
        enregistrerLot: (lot, versionsBase) =>
          c.source.enregistrerLot(definition.table, lot, versionsBase),
        avancer: cadenceLimitee((faites, total) =>
          setOccupe(`Import CSV : ${faites} / ${total} lignes…`),
        ),
      });
      if (r.termine) await c.donneesImportees();
      c.afficherMessage(r.message);
    });
  };

  const dialogueImport = importPrevu ? (
    <DialogueImport
      plan={importPrevu.plan}
      nomModule={definition.nom}
      nomFichier={importPrevu.nomFichier}
      annuler={() => annulerImport(importPrevu.plan)}
      confirmer={() => void confirmerImport(importPrevu)}
    />
  ) : null;

  const whatsapp = async (fiche: Fiche) => {
    await ouvrirWhatsApp(resumeWhatsApp(definition, fiche, structure.nomOrganisme, devise));
    c.afficherMessage('WhatsApp ouvert avec le récapitulatif de la fiche.');
  };

  // Seul le module dont l'embauche fait naître des congés en montre les soldes.
  const soldesConges =
    soldesOuverts && definition.congesAcquis ? (
      <ModaleSoldesConges
        salaries={definition}
        source={c.source}
        structure={structure}
        devise={devise}
        fermer={() => setSoldesOuverts(false)}
      />
    ) : null;

  return {
    orientations,
    changerOrientation,
    alignement,
    occupe,
    travail,
    visionneuse: (
      <>
        {visionneuse}
        {officiels.dialogue}
      </>
    ),
    dialogueImport,
    officiels,
    structure,
    lire: c.source.lire,
    inscrireAuJournal: c.inscrireAuJournal,
    soldesConges,
    outilsOuverts,
    basculerOutils: () => setOutilsOuverts(!outilsOuverts),
    fermerOutils: () => setOutilsOuverts(false),
    /** Retour du cadre : ferme le tiroir d'outils ou l'aperçu s'il y en a un d'ouvert. */
    fermerSuperposition: (): boolean => {
      if (outilsOuverts) setOutilsOuverts(false);
      else if (importPrevu) annulerImport(importPrevu.plan);
      else if (apercu) setApercu(null);
      else if (soldesOuverts) setSoldesOuverts(false);
      else return false;
      return true;
    },
    /** Document officiel du catalogue (fiche individuelle, registre, titres de travail). */
    ouvrirDocument: (document: DocumentPrepare) => setApercu({ type: 'document', document }),
    fiche: {
      exporterPdf: (fiche: Fiche) =>
        exporter(descriptionFiche(fiche), nomPdfFiche(definition, fiche), true, 'pdf-fiche'),
      apercu: (fiche: Fiche) => setApercu({ type: 'fiche', fiche }),
      imprimer: (fiche: Fiche) => imprimer(descriptionFiche(fiche)),
      whatsapp: (fiche: Fiche) => void whatsapp(fiche),
    },
    liste: {
      soldesConges: () => setSoldesOuverts(true),
      apercu: () =>
        setApercu({ type: 'liste', fiches: [...c.affichees], titre: `État — ${definition.nom}` }),
      exporterSelection: () =>
        exporter(
          descriptionListe(affichesSelectionnes(), `${definition.nom} — Sélection`),
          nomPdfListe(definition),
          true,
          'pdf-selection',
        ),
      ficheVierge: () =>
        enCours('fiche-vierge', 'Création du PDF en cours…', async () => {
          const o = listeOrientationChangee ? orientations.liste : undefined;
          try {
            const r = await exporterFicheVierge(definition, structure, o);
            c.afficherMessage(
              `${r.message} (${libelleOrientation(o ?? lireOrientations().vierge)})`,
            );
          } catch {
            // Rien à signaler à l'écran : le document vierge n'a pas pu être construit.
          }
        }),
      exporterCsv: () =>
        enCours('csv-export', 'Export CSV en cours…', async () => {
          const message = await exporterCsv(definition, c.affichees);
          if (message) c.afficherMessage(message);
        }),
      importerCsv: (fichier: File) =>
        enCours('csv-import', 'Lecture du fichier CSV…', async () => {
          const r = await preparerImport(definition, fichier, c.droits, () =>
            c.source.lire(definition.table),
          );
          if ('plan' in r) setImportPrevu({ ...r, nomFichier: fichier.name });
          else c.afficherMessage(r.message);
        }),
    },
  };
}

export type DocumentsModule = ReturnType<typeof useDocumentsModule>;
