/** Espace de travail d'un module : liste, fiche, formulaire, suppression et création rapide. */
import './espace.css';
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { DroitsRole } from '../acces/roles';
import { ActionsFicheDocuments } from '../documents/ActionsFicheDocuments';
import { useDocumentsModule } from '../documents/useDocumentsModule';
import { definitionDeTable } from '../noyau/catalogueModules';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiches';
import type { Structure } from '../noyau/structure';
import { calculerChamps, valeursParDefaut } from '../noyau/servicesDefinition';
import { BarreSousVue } from './BarreSousVue';
import { ecrireBrouillon, effacerBrouillon, lireBrouillon } from './brouillon';
import type { ReferenceChamp } from './ChampSaisie';
import { DialogueCreationRapide } from './DialogueCreationRapide';
import { FeuilleActionsLigne } from './FeuilleActionsLigne';
import { FicheDetail } from './FicheDetail';
import { FormulaireFiche } from './FormulaireFiche';
import { libelleFiche } from './libelleFiche';
import { listeAffichee, triApresClic } from './listeAffichee';
import { ListeModule } from './ListeModule';
import { lireVue, retenirVue, type VueModule } from './memoireVues';
import { MessageInfo } from './MessageInfo';
import { ModaleSaisie } from './ModaleSaisie';
import { ModaleSuppression } from './ModaleSuppression';
import type { SourceDonnees } from './sourceDonnees';
import { verifierFiche } from './verificationFiche';

export type SousVue = 'liste' | 'formulaire' | 'fiche';

export interface ProprietesEspace {
  definition: DefinitionModule;
  droits: DroitsRole;
  devise: string;
  structure: Structure;
  modeFormation: boolean;
  telephone: boolean;
  source: SourceDonnees;
  signalerModification: (modifie: boolean) => void;
  signalerSousVue: (sousVue: SousVue) => void;
  entrainer: (moduleId: string) => void;
  donneesModifiees: () => void;
}

interface Suppression {
  ids: string[];
  libelle: string;
}

const MESSAGE_ECRITURE_REFUSEE = 'Enregistrement non appliqué.';

function valeursDeFiche(definition: DefinitionModule, fiche: Fiche): Record<string, unknown> {
  const valeurs: Record<string, unknown> = { id: fiche.id };
  for (const champ of definition.champs) valeurs[champ.cle] = fiche[champ.cle] ?? '';
  return valeurs;
}

const texteErreur = (e: unknown) => (e instanceof Error ? e.message : String(e));

/**
 * Le cadre remonte ce composant à chaque changement de module ou de mode d'entraînement :
 * l'état repart de zéro, seule la mémoire des vues survit.
 */
export function EspaceModule(p: ProprietesEspace) {
  const { definition, droits, devise, modeFormation, source } = p;
  const [fiches, setFiches] = useState<Fiche[]>([]);
  const [charge, setCharge] = useState(false);
  const [chargement, setChargement] = useState(true);
  const [tablesReferencees, setTablesReferencees] = useState<Record<string, Fiche[]>>({});
  const [vue, setVue] = useState<VueModule>(() => lireVue(definition));
  const [selection, setSelection] = useState<ReadonlySet<string>>(new Set());
  const [sousVue, setSousVue] = useState<SousVue>('liste');
  const [editionId, setEditionId] = useState<string | null>(null);
  const [versionBase, setVersionBase] = useState<number | undefined>(undefined);
  const [valeurs, setValeurs] = useState<Record<string, unknown>>({});
  const [erreurs, setErreurs] = useState<Record<string, string>>({});
  const [modifie, setModifie] = useState(false);
  const [courante, setCourante] = useState<Fiche | null>(null);
  const [message, setMessage] = useState('');
  const [modaleSaisie, setModaleSaisie] = useState(false);
  const [suppression, setSuppression] = useState<Suppression | null>(null);
  const [creationRapide, setCreationRapide] = useState<string | null>(null);
  const [actionsLigne, setActionsLigne] = useState<Fiche | null>(null);
  const [enregistrement, setEnregistrement] = useState(false);
  const [instanceFormulaire, setInstanceFormulaire] = useState(0);

  const tablesDeReference = useMemo(
    () => [...new Set(definition.champs.flatMap((c) => (c.reference ? [c.reference] : [])))],
    [definition],
  );

  const charger = useCallback(async () => {
    setChargement(true);
    try {
      const [lues, ...references] = await Promise.all([
        source.lire(definition.table),
        ...tablesDeReference.map((table) => source.lire(table).catch(() => [] as Fiche[])),
      ]);
      setFiches(lues);
      setTablesReferencees(Object.fromEntries(tablesDeReference.map((t, i) => [t, references[i]])));
      setCourante((c) => (c ? (lues.find((f) => f.id === c.id) ?? c) : c));
    } catch (e) {
      setMessage(`Lecture des données impossible : ${texteErreur(e)}`);
    } finally {
      setChargement(false);
      setCharge(true);
    }
  }, [source, definition, tablesDeReference]);

  useEffect(() => {
    void charger();
  }, [charger]);

  useEffect(() => p.signalerSousVue(sousVue), [sousVue]);
  useEffect(() => p.signalerModification(sousVue === 'formulaire' && modifie), [sousVue, modifie]);
  // En quittant le module, le cadre ne doit pas garder un formulaire « modifié » qui n'existe plus.
  useEffect(() => () => p.signalerModification(false), []);

  const affichees = useMemo(
    () => listeAffichee(definition, fiches, vue),
    [definition, fiches, vue.recherche, vue.filtreStatut, vue.triColonne, vue.triSens],
  );

  const documents = useDocumentsModule({
    definition,
    droits,
    devise,
    structure: p.structure,
    source,
    affichees,
    selection,
    message,
    afficherMessage: setMessage,
    donneesImportees: async () => {
      await charger();
      p.donneesModifiees();
    },
  });

  const changerVue = (partiel: Partial<VueModule>) => {
    const suivante = { ...vue, ...partiel };
    setVue(suivante);
    retenirVue(definition.id, suivante);
  };

  /** Se souvenir de la liste (et de sa position) avant d'ouvrir une fiche ou un formulaire. */
  const memoriserPosition = () => changerVue({ scrollY: window.scrollY });

  const afficherListe = (scrollY = vue.scrollY) => {
    setSousVue('liste');
    requestAnimationFrame(() => window.scrollTo(0, scrollY));
  };

  const fermerSuperpositions = () => {
    setModaleSaisie(false);
    setSuppression(null);
    setCreationRapide(null);
    setActionsLigne(null);
  };

  const ouvrirFormulaire = (valeursInitiales: Record<string, unknown>) => {
    setValeurs(calculerChamps(definition, valeursInitiales));
    setErreurs({});
    setModifie(false);
    fermerSuperpositions();
    setInstanceFormulaire((n) => n + 1);
    setSousVue('formulaire');
    window.scrollTo(0, 0);
  };

  const nouvelle = () => {
    if (!droits.peutEcrire) {
      setMessage("Rôle Lecteur : la création d'enregistrements n'est pas autorisée.");
      return;
    }
    memoriserPosition();
    const brouillon = lireBrouillon(definition.id, modeFormation);
    const defauts = valeursParDefaut(definition);
    const initiales: Record<string, unknown> = {};
    for (const champ of definition.champs) {
      const repris = brouillon[champ.cle];
      initiales[champ.cle] =
        repris === undefined || repris === null || repris === '' ? defauts[champ.cle] : repris;
    }
    setEditionId(null);
    setVersionBase(undefined);
    ouvrirFormulaire(initiales);
  };

  const modifier = (fiche: Fiche) => {
    if (!droits.peutEcrire) {
      setMessage("Rôle Lecteur : la modification n'est pas autorisée.");
      return;
    }
    if (sousVue === 'liste') memoriserPosition();
    setEditionId(fiche.id);
    const version = Number(fiche.version_enregistrement);
    setVersionBase(Number.isFinite(version) && version > 0 ? version : 1);
    ouvrirFormulaire(valeursDeFiche(definition, fiche));
  };

  const ouvrir = (fiche: Fiche) => {
    memoriserPosition();
    setCourante(fiche);
    setActionsLigne(null);
    setSousVue('fiche');
    window.scrollTo(0, 0);
  };

  const changerChamp = (cle: string, valeur: unknown) => {
    setValeurs((anciennes) => {
      const suivantes = calculerChamps(definition, { ...anciennes, [cle]: valeur });
      if (!editionId) ecrireBrouillon(definition.id, modeFormation, suivantes);
      return suivantes;
    });
    setErreurs((e) => {
      if (!(cle in e)) return e;
      const { [cle]: _retire, ...autres } = e;
      return autres;
    });
    setModifie(true);
  };

  const quitterSansControle = () => {
    setModifie(false);
    setEditionId(null);
    setModaleSaisie(false);
    afficherListe();
  };

  const quitter = () => {
    if (sousVue === 'formulaire' && modifie) setModaleSaisie(true);
    else quitterSansControle();
  };

  const enregistrer = async () => {
    if (!droits.peutEcrire) {
      setMessage('Rôle Lecteur : enregistrement refusé (lecture seule).');
      return;
    }
    const calculees = calculerChamps(definition, valeurs);
    const defauts = verifierFiche(definition, calculees);
    if (Object.keys(defauts).length > 0) {
      setErreurs(defauts);
      setModaleSaisie(false);
      return;
    }
    const donnees: Record<string, unknown> = { ...calculees, est_exemple: false };
    if (editionId) donnees.id = editionId;
    setEnregistrement(true);
    try {
      const resultat = await source.enregistrer(
        definition.table,
        donnees,
        editionId ? versionBase : undefined,
      );
      if (!resultat.ok) {
        setMessage(resultat.message || MESSAGE_ECRITURE_REFUSEE);
        setModaleSaisie(false);
        if (resultat.conflit) quitterSansControle();
        return;
      }
      if (!editionId) effacerBrouillon(definition.id, modeFormation);
      setMessage(
        resultat.message ||
          (editionId ? 'Modifications enregistrées.' : 'Enregistrement créé avec succès.'),
      );
      setModifie(false);
      setModaleSaisie(false);
      setEditionId(null);
      if (resultat.fiche) setCourante(resultat.fiche);
      await charger();
      p.donneesModifiees();
      afficherListe();
    } catch (e) {
      // Le formulaire reste ouvert avec sa saisie : rien n'a été écrit.
      setMessage(`Enregistrement impossible : ${texteErreur(e)}`);
      setModaleSaisie(false);
    } finally {
      setEnregistrement(false);
    }
  };

  const demanderSuppression = (ids: string[], libelle: string) => {
    setActionsLigne(null);
    if (!droits.peutSupprimer) {
      setMessage("Votre rôle ne permet pas la suppression d'enregistrements.");
      return;
    }
    setSuppression({ ids, libelle });
  };

  const confirmerSuppression = async () => {
    if (!suppression || !droits.peutSupprimer) return;
    const { ids } = suppression;
    try {
      const resultat = await source.supprimer(definition.table, ids);
      setSuppression(null);
      if (!resultat.ok) {
        setMessage(resultat.message || "Suppression refusée par l'appareil maître.");
        return;
      }
      setSelection((s) => new Set([...s].filter((id) => !ids.includes(id))));
      if (sousVue === 'fiche' && courante && ids.includes(courante.id)) {
        setCourante(null);
        afficherListe();
      }
      await charger();
      p.donneesModifiees();
      setMessage(`${ids.length} élément(s) supprimé(s) définitivement.`);
    } catch (e) {
      setSuppression(null);
      setMessage(`Suppression impossible : ${texteErreur(e)}`);
    }
  };

  const references: Record<string, ReferenceChamp> = {};
  for (const champ of definition.champs) {
    if (champ.type !== 'reference' || !champ.reference) continue;
    const cible = definitionDeTable(champ.reference);
    references[champ.cle] = {
      suggestions: [...new Set((tablesReferencees[champ.reference] ?? []).map(libelleFiche))],
      cibleObjet: cible.objetCentral,
      creer: droits.peutEcrire ? () => setCreationRapide(champ.cle) : undefined,
    };
  }
  const champRapide = definition.champs.find((c) => c.cle === creationRapide);

  // Retour du cadre : d'abord les superpositions, puis la sous-vue ; sur la liste, le cadre navigue.
  const etat = useRef({
    modaleSaisie,
    suppression,
    creationRapide,
    actionsLigne,
    sousVue,
    quitter,
    documents,
  });
  etat.current = {
    modaleSaisie,
    suppression,
    creationRapide,
    actionsLigne,
    sousVue,
    quitter,
    documents,
  };
  useEffect(() => {
    const surRetour = (evenement: Event) => {
      const e = etat.current;
      if (e.modaleSaisie) setModaleSaisie(false);
      else if (e.documents.outilsOuverts) e.documents.fermerOutils();
      else if (e.suppression) setSuppression(null);
      else if (e.creationRapide) setCreationRapide(null);
      else if (e.documents.apercuOuvert) e.documents.fermerApercu();
      else if (e.actionsLigne) setActionsLigne(null);
      else if (e.sousVue !== 'liste') e.quitter();
      else return;
      evenement.preventDefault();
    };
    window.addEventListener('tandik-back-module', surRetour);
    return () => window.removeEventListener('tandik-back-module', surRetour);
  }, []);

  return (
    <section
      class={`ecran espace-module${p.telephone ? ' telephone' : ''}`}
      data-testid={`ecran-${definition.id}`}
      data-sous-vue={sousVue}
    >
      {p.telephone && sousVue !== 'liste' && (
        <BarreSousVue
          titre={
            sousVue === 'fiche'
              ? `Fiche · ${definition.objetCentral}`
              : `${editionId ? 'Modifier' : 'Nouveau'} · ${definition.objetCentral}`
          }
          fermerTexte={sousVue === 'formulaire' ? 'Annuler' : 'Fermer'}
          quitter={quitter}
        />
      )}
      <MessageInfo message={message} fermer={() => setMessage('')} />
      {documents.occupe && (
        <p class="documents-occupe" role="status" aria-busy="true" data-testid="documents-occupe">
          {documents.occupe}
        </p>
      )}
      {sousVue === 'liste' && (
        <ListeModule
          definition={definition}
          droits={droits}
          devise={devise}
          telephone={p.telephone}
          fiches={fiches}
          affichees={affichees}
          charge={charge}
          chargement={chargement}
          vue={vue}
          selection={selection}
          changerSelection={setSelection}
          changerVue={changerVue}
          trier={(colonne) => changerVue(triApresClic(vue.triColonne, vue.triSens, colonne))}
          nouvelle={nouvelle}
          ouvrir={ouvrir}
          modifier={modifier}
          ligneOuverte={actionsLigne?.id ?? null}
          basculerActions={(f) => setActionsLigne(actionsLigne?.id === f.id ? null : f)}
          supprimerSelection={() =>
            demanderSuppression([...selection], `${selection.size} élément(s) sélectionné(s)`)
          }
          documents={documents}
        />
      )}
      {sousVue === 'fiche' && courante && (
        <FicheDetail
          definition={definition}
          fiche={courante}
          devise={devise}
          telephone={p.telephone}
          supprimer={
            droits.peutSupprimer
              ? () => demanderSuppression([courante.id], `cette fiche (${definition.objetCentral})`)
              : undefined
          }
          modifier={droits.peutEcrire ? () => modifier(courante) : undefined}
          retourListe={quitter}
          actionsDocuments={
            <ActionsFicheDocuments
              definition={definition}
              fiche={courante}
              telephone={p.telephone}
              documents={documents}
            />
          }
        />
      )}
      {sousVue === 'formulaire' && (
        <FormulaireFiche
          key={instanceFormulaire}
          definition={definition}
          valeurs={valeurs}
          erreurs={erreurs}
          devise={devise}
          edition={editionId !== null}
          enregistrement={enregistrement}
          telephone={p.telephone}
          entrainer={!editionId && !modeFormation ? () => p.entrainer(definition.id) : undefined}
          references={references}
          changer={changerChamp}
          enregistrer={() => void enregistrer()}
          annuler={quitter}
        />
      )}
      {actionsLigne && (
        <FeuilleActionsLigne
          moduleId={definition.id}
          libelle={libelleFiche(actionsLigne)}
          fermer={() => setActionsLigne(null)}
          ouvrir={() => ouvrir(actionsLigne)}
          modifier={droits.peutEcrire ? () => modifier(actionsLigne) : undefined}
          apercu={() => {
            setActionsLigne(null);
            documents.fiche.apercu(actionsLigne);
          }}
          imprimer={() => {
            setActionsLigne(null);
            documents.fiche.imprimer(actionsLigne);
          }}
          supprimer={
            droits.peutSupprimer
              ? () => demanderSuppression([actionsLigne.id], libelleFiche(actionsLigne))
              : undefined
          }
        />
      )}
      {documents.visionneuse}
      {modaleSaisie && (
        <ModaleSaisie
          continuer={() => setModaleSaisie(false)}
          abandonner={quitterSansControle}
          enregistrer={() => void enregistrer()}
        />
      )}
      {suppression && (
        <ModaleSuppression
          libelle={suppression.libelle}
          annuler={() => setSuppression(null)}
          confirmer={() => void confirmerSuppression()}
        />
      )}
      {champRapide?.reference && (
        <DialogueCreationRapide
          cible={definitionDeTable(champRapide.reference)}
          devise={devise}
          peutEcrire={droits.peutEcrire}
          source={source}
          fermer={() => setCreationRapide(null)}
          cree={(fiche, messageEcriture) => {
            const cible = definitionDeTable(champRapide.reference as string);
            const libelle = libelleFiche(fiche);
            void charger();
            changerChamp(champRapide.cle, libelle);
            setCreationRapide(null);
            p.donneesModifiees();
            setMessage(
              messageEcriture || `${cible.objetCentral} « ${libelle} » créé et sélectionné.`,
            );
          }}
        />
      )}
    </section>
  );
}
