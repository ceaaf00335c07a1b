/**
 * Documents officiels d'un module : bulletin d'une fiche (aperçu A4), lots d'un mois, livre de paie
 * et dossier complet d'un salarié, produits dans le travailleur PDF avec progression et annulation.
 */
import { useRef, useState } from 'preact/hooks';
import { texteErreur } from '../commun/texteErreur';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import { definitionDeTable } from '../noyau/catalogueModules';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import type { Structure } from '../noyau/structure';
import { texteVersBase64 } from './base64';
import { bulletinsDuMois, messageIllisibles, moisDisponibles } from './bulletinsDuMois';
import { matriculeDe } from './champsSalarie';
import { decrireBulletin, type DossierRetrouve } from './decrireBulletin';
import type { DescriptionDocument } from './descriptionDocument';
import {
  DialogueDocumentPeriode,
  type ChoixPeriode,
  type SuiviProduction,
} from './DialogueDocumentPeriode';
import {
  modulesRattaches,
  tableDesDossiers,
  type ActionOfficielle,
  type TravailOfficiel,
} from './travauxOfficiels';
import { decrireDossierSalarie, titreDossier } from './dossierSalarie';
import { enregistrerFichier } from './enregistrementFichier';
import { TYPE_CSV, texteCsvLignes } from './exportCsv';
import { exporterPartiesPdf } from './exportPdf';
import { decrireLivrePaie, lignesCsvLivre, titreLivre } from './livrePaie';
import { nomDocumentOfficiel, nomPdfFiche } from './nomsFichiers';
import { cleMois, libelleMois, lireMois, moisDateFiche, moisFiche, type Mois } from './periodeMois';
import { MESSAGE_ANNULATION, prechargerRenduPdf } from './rendreDescription';

export interface ContexteOfficiels {
  definition: DefinitionModule;
  source: FichesDuMode;
  devise: string;
  structure: Structure;
  afficherMessage: (message: string) => void;
  ouvrirApercu: (description: DescriptionDocument, nomFichier: string) => void;
}

type Demande =
  | { travail: 'bulletins-mois' | 'livre-paie'; fiches: Fiche[]; choix: ChoixPeriode[] }
  | { travail: 'dossier-complet'; dossier: DossierRetrouve; choix: ChoixPeriode[] };

/** Dossiers d'une table, indexés par matricule : un lot de 500 bulletins les retrouve d'un coup. */
async function dossiersParMatricule(source: FichesDuMode, table: string | undefined) {
  const index = new Map<string, DossierRetrouve>();
  if (!table) return index;
  const definition = definitionDeTable(table);
  for (const fiche of await source.lire(table)) {
    index.set(matriculeDe(definition, fiche), { definition, fiche });
  }
  return index;
}

const choixMois = (m: Mois): ChoixPeriode => ({ valeur: cleMois(m), libelle: libelleMois(m) });

export function useDocumentsOfficiels(c: ContexteOfficiels) {
  const { definition, source, devise, structure } = c;
  const [demande, setDemande] = useState<Demande | null>(null);
  const [suivi, setSuivi] = useState<SuiviProduction | null>(null);
  const [statut, setStatut] = useState('');
  const annulation = useRef<AbortController | null>(null);

  /** PDF en plusieurs parties : progression affichée, annulable, message final dans l'espace. */
  const produirePdf = async (
    parties: DescriptionDocument[],
    titre: string,
    nomFichier: string,
    bilan: string,
  ) => {
    const controle = annulation.current ?? new AbortController();
    setSuivi({ texte: `Mise en page de ${parties.length} page(s)…`, part: null });
    try {
      const r = await exporterPartiesPdf(parties, titre, nomFichier, {
        annulation: controle.signal,
        progression: (part) =>
          setSuivi({ texte: `Dessin des pages : ${Math.round(part * 100)} %`, part }),
        enregistrement: () => setSuivi({ texte: 'Enregistrement du fichier…', part: 1 }),
      });
      setDemande(null);
      c.afficherMessage(r.ok ? `${bilan} ${r.message}` : r.message);
    } catch (e) {
      setStatut(
        controle.signal.aborted ? MESSAGE_ANNULATION : `Erreur export PDF : ${texteErreur(e)}`,
      );
    } finally {
      annulation.current = null;
      setSuivi(null);
    }
  };

  const bulletin = async (fiche: Fiche) => {
    const dossiers = await dossiersParMatricule(source, tableDesDossiers(definition));
    const dossier = dossiers.get(matriculeDe(definition, fiche));
    c.ouvrirApercu(
      decrireBulletin(definition, fiche, dossier, devise, structure),
      nomPdfFiche(definition, fiche),
    );
  };

  const choisirMois = async (travail: 'bulletins-mois' | 'livre-paie') => {
    const fiches = await source.lire(definition.table);
    const mois = moisDisponibles(definition, fiches);
    if (mois.length === 0) {
      c.afficherMessage(
        `Aucune fiche n'a de période lisible.${messageIllisibles(definition, fiches)}`,
      );
      return;
    }
    setStatut('');
    prechargerRenduPdf();
    setDemande({ travail, fiches, choix: mois.map(choixMois) });
  };

  const choisirAnnee = async (fiche: Fiche) => {
    const rattaches = modulesRattaches(definition.table);
    const matricule = matriculeDe(definition, fiche);
    const annees = new Set<number>([new Date().getFullYear()]);
    for (const m of rattaches.filter((r) => r.champPeriode)) {
      for (const f of await source.lire(m.table)) {
        const mois = moisFiche(m, f) ?? moisDateFiche(m, f);
        if (mois && matriculeDe(m, f) === matricule) annees.add(mois.annee);
      }
    }
    setStatut('');
    prechargerRenduPdf();
    setDemande({
      travail: 'dossier-complet',
      dossier: { definition, fiche },
      choix: [...annees]
        .sort((a, b) => b - a)
        .map((a) => ({ valeur: String(a), libelle: String(a) })),
    });
  };

  const produireMois = async (
    d: Extract<Demande, { fiches: Fiche[] }>,
    mois: Mois,
    format: 'pdf' | 'csv',
  ) => {
    const { retenus, illisibles } = bulletinsDuMois(definition, d.fiches, mois);
    const signale = messageIllisibles(definition, illisibles);
    if (retenus.length === 0) {
      setStatut(`Aucune fiche pour ${libelleMois(mois)}.${signale}`);
      return;
    }
    const precision = cleMois(mois);
    if (d.travail === 'livre-paie' && format === 'csv') {
      const r = await enregistrerFichier(
        nomDocumentOfficiel('Livre de paie', precision, 'csv'),
        TYPE_CSV,
        texteVersBase64(texteCsvLignes(lignesCsvLivre(definition, retenus))),
        false,
      );
      setDemande(null);
      c.afficherMessage(
        r.ok ? `${retenus.length} ligne(s) CSV exportée(s). ${r.message}${signale}` : r.message,
      );
      return;
    }
    if (d.travail === 'livre-paie') {
      await produirePdf(
        decrireLivrePaie(definition, retenus, mois, devise, structure),
        titreLivre(mois),
        nomDocumentOfficiel('Livre de paie', precision, 'pdf'),
        `Livre de paie de ${libelleMois(mois)} : ${retenus.length} ligne(s).${signale}`,
      );
      return;
    }
    setSuivi({ texte: `Préparation de ${retenus.length} bulletin(s)…`, part: null });
    const dossiers = await dossiersParMatricule(source, tableDesDossiers(definition));
    await produirePdf(
      retenus.map((f) =>
        decrireBulletin(definition, f, dossiers.get(matriculeDe(definition, f)), devise, structure),
      ),
      `Bulletins de paie — ${libelleMois(mois)}`,
      nomDocumentOfficiel('Bulletins de paie', precision, 'pdf'),
      `${retenus.length} bulletin(s) de ${libelleMois(mois)} en un seul PDF.${signale}`,
    );
  };

  const produireDossier = async (dossier: DossierRetrouve, annee: number) => {
    setSuivi({ texte: 'Lecture des fiches du salarié…', part: null });
    const rattaches = await Promise.all(
      modulesRattaches(definition.table).map(async (m) => ({
        definition: m,
        fiches: await source.lire(m.table),
      })),
    );
    const { parties, illisibles } = decrireDossierSalarie(
      dossier,
      rattaches,
      annee,
      devise,
      structure,
    );
    const paie = rattaches.find((r) => r.definition.champPeriode)?.definition;
    await produirePdf(
      parties,
      titreDossier(dossier.definition, dossier.fiche),
      nomDocumentOfficiel(
        'Dossier complet',
        `${matriculeDe(dossier.definition, dossier.fiche)} ${annee}`,
        'pdf',
      ),
      `Dossier complet (${annee}) : ${parties.length} section(s).${paie ? messageIllisibles(paie, illisibles) : ''}`,
    );
  };

  const produire = (valeur: string, format: 'pdf' | 'csv') => {
    if (!demande) return;
    setStatut('');
    // Posé avant la lecture des fiches : « Annuler » agit dès que la barre se montre.
    annulation.current = new AbortController();
    const faire =
      demande.travail === 'dossier-complet'
        ? produireDossier(demande.dossier, Number(valeur))
        : produireMois(demande, lireMois(valeur) ?? { annee: 0, mois: 0 }, format);
    void faire.catch((e: unknown) => {
      setSuivi(null);
      setStatut(`Erreur : ${texteErreur(e)}`);
    });
  };

  const lancer = (travail: TravailOfficiel, fiche?: Fiche) => {
    const faire =
      travail === 'bulletin' && fiche
        ? bulletin(fiche)
        : travail === 'dossier-complet' && fiche
          ? choisirAnnee(fiche)
          : travail === 'bulletins-mois' || travail === 'livre-paie'
            ? choisirMois(travail)
            : Promise.resolve();
    void faire.catch((e: unknown) => c.afficherMessage(`Erreur : ${texteErreur(e)}`));
  };

  const TITRES: Record<Demande['travail'], [string, string]> = {
    'bulletins-mois': ['Bulletins de paie du mois', 'Mois de paie'],
    'livre-paie': ['Livre de paie mensuel', 'Mois de paie'],
    'dossier-complet': ['Dossier complet du salarié', 'Année des bulletins'],
  };

  const dialogue = demande ? (
    <DialogueDocumentPeriode
      titre={TITRES[demande.travail][0]}
      libelleChoix={TITRES[demande.travail][1]}
      choix={demande.choix}
      formats={demande.travail === 'livre-paie' ? ['pdf', 'csv'] : ['pdf']}
      suivi={suivi}
      statut={statut}
      produire={produire}
      annuler={() => annulation.current?.abort()}
      fermer={() => setDemande(null)}
    />
  ) : null;

  return {
    dialogue,
    lancer: (action: ActionOfficielle, fiche?: Fiche) => lancer(action.travail, fiche),
  };
}

export type DocumentsOfficiels = ReturnType<typeof useDocumentsOfficiels>;
