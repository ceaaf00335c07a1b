/** Espace de travail d'un module : liste, fiche, formulaire, suppression et création rapide. */
import './espace.css';
import { useCallback, useEffect, useMemo, useReducer, useRef, useState } from 'preact/hooks';
import type { DroitsRole } from '../acces/roles';
import { ActionsFicheDocuments } from '../documents/ActionsFicheDocuments';
import { useDocumentsModule, type DocumentsModule } from '../documents/useDocumentsModule';
import { definitionDeTable } from '../noyau/catalogueModules';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import { retenirPremieres } from '../donnees/premieresRetenues';
import { PREMIERES_D_AVANCE } from '../donnees/sourceEnCache';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import type { Structure } from '../noyau/structure';
import { valeursParDefaut } from '../noyau/servicesDefinition';
import { tauxConges } from '../noyau/soldesConges';
import { AvertissementSoldeConges } from './AvertissementSoldeConges';
import { BarreSousVue } from './BarreSousVue';
import { ecrireBrouillon, effacerBrouillon, lireBrouillon } from './brouillon';
import { suivreCreationDemandee } from './creationDemandee';
import { suivreFicheDemandee } from './ficheDemandee';
import type { ReferenceChamp } from './ChampSaisie';
import { optionsReference, valeursChoisies, type OptionReference } from './choixReference';
import { DialogueCreationRapide } from './DialogueCreationRapide';
import {
  etatInitial,
  reduireEspace,
  retourPrisParEspace,
  type ActionEspace,
  type EtatEspace,
  type SousVue,
} from './etatEspace';
import { FeuilleActionsLigne } from './FeuilleActionsLigne';
import { FicheDetail } from './FicheDetail';
import { FormulaireFiche } from './FormulaireFiche';
import { libelleFiche } from '../noyau/libelleFiche';
import { nomFicheModule } from './nomFicheModule';
import { libelleSuppression } from './libelleSuppression';
import { liensDuModule } from './lienDisparu';
import { listeAffichee, triApresClic } from './listeAffichee';
import { ListeModule } from './ListeModule';
import { criteresParDefaut, lireVue, retenirVue, type VueModule } from './memoireVues';
import { MessageInfo } from '../commun/MessageInfo';
import { ModaleSaisie } from './ModaleSaisie';
import { ModaleSuppression } from './ModaleSuppression';
import { SoldeCongesFiche } from './SoldeCongesFiche';
import { preparerTextesRecherche } from './texteRecherche';
import { useEcrituresFiche } from './useEcrituresFiche';
import { useLectureModule } from './useLectureModule';
import { useRepriseSaisie } from './useRepriseSaisie';

export interface ProprietesEspace {
  definition: DefinitionModule;
  /** Compte de la session : une saisie interrompue par un verrouillage ne rouvre que pour lui. */
  compteId: string;
  droits: DroitsRole;
  devise: string;
  structure: Structure;
  modeFormation: boolean;
  telephone: boolean;
  source: FichesDuMode;
  signalerModification: (modifie: boolean) => void;
  signalerSousVue: (sousVue: SousVue) => void;
  /** Le cadre confie son Retour à l'espace, qui répond s'il l'a pris. */
  inscrireRetour: (prendre: () => boolean) => () => void;
  entrainer: (moduleId: string) => void;
  donneesModifiees: () => void;
  /** Voir `ContexteDocuments.inscrireAuJournal`. */
  inscrireAuJournal?: (action: string, cible: string, details: string) => Promise<void>;
}

const MESSAGE_VALEURS_RECOPIEES =
  'Valeurs de la modification refusée recopiées : vérifiez-les puis enregistrez la nouvelle fiche.';
const MESSAGE_FICHE_REELLE_EN_FORMATION =
  'Mode formation : quittez-le pour ouvrir cette fiche réelle.';

function champsDeFiche(definition: DefinitionModule, fiche: Fiche): Record<string, unknown> {
  const valeurs: Record<string, unknown> = {};
  for (const champ of definition.champs) valeurs[champ.cle] = fiche[champ.cle] ?? '';
  return valeurs;
}

const valeursDeFiche = (definition: DefinitionModule, fiche: Fiche) => ({
  id: fiche.id,
  ...champsDeFiche(definition, fiche),
});

/**
 * Le cadre remonte ce composant à chaque changement de module ou de mode d'entraînement :
 * l'état repart de zéro, seule la mémoire des vues survit.
 */
export function EspaceModule(p: ProprietesEspace) {
  const {
    definition,
    droits,
    devise,
    modeFormation,
    source,
    signalerModification,
    signalerSousVue,
    inscrireRetour,
    donneesModifiees,
  } = p;
  const [etat, envoyer] = useReducer(
    (e: EtatEspace, action: ActionEspace) => reduireEspace(definition, e, action),
    definition,
    (d) => etatInitial(lireVue(d)),
  );
  const { vue, sousVue, editionId, valeurs, modifie, courante, selection, actionsLigne } = etat;

  const charger = useLectureModule(definition, source, envoyer);

  // Revenir à la liste rend sa position d'avant l'ouverture d'une fiche ou d'un formulaire.
  const premiereSousVue = useRef(true);
  const defilementListe = useRef(vue.scrollY);
  defilementListe.current = vue.scrollY;
  useEffect(() => {
    signalerSousVue(sousVue);
    if (premiereSousVue.current) premiereSousVue.current = false;
    else if (sousVue === 'liste') {
      const scrollY = defilementListe.current;
      requestAnimationFrame(() => window.scrollTo(0, scrollY));
    }
  }, [signalerSousVue, sousVue]);
  useEffect(
    () => signalerModification(sousVue === 'formulaire' && modifie),
    [signalerModification, sousVue, modifie],
  );
  // En quittant le module, le cadre ne doit pas garder un formulaire « modifié » qui n'existe plus.
  useEffect(() => () => signalerModification(false), [signalerModification]);

  // Une création interrompue se retrouve à la prochaine ouverture du formulaire.
  useEffect(() => {
    if (sousVue === 'formulaire' && modifie && !editionId) {
      ecrireBrouillon(definition.id, modeFormation, valeurs);
    }
  }, [definition.id, modeFormation, sousVue, modifie, editionId, valeurs]);

  // Retour du cadre : d'abord les superpositions, puis la sous-vue ; sur la liste, le cadre navigue.
  const etatCourant = useRef(etat);
  etatCourant.current = etat;

  // Un verrouillage démonte l'espace : la saisie en cours est gardée pour le même compte.
  const lireEtatCourant = useCallback(() => etatCourant.current, []);
  useRepriseSaisie(p.compteId, definition.id, modeFormation, lireEtatCourant, envoyer);

  const documentsCourant = useRef<DocumentsModule | null>(null);
  useEffect(
    () =>
      inscrireRetour(() => {
        // Tiroir d'outils et aperçu A4 ne s'ouvrent que sur la liste ou la fiche, seuls.
        if (documentsCourant.current?.fermerSuperposition()) return true;
        if (!retourPrisParEspace(etatCourant.current)) return false;
        envoyer({ type: 'retour' });
        return true;
      }),
    [inscrireRetour],
  );

  // Liste complète arrivée : ses textes de recherche se préparent pendant les temps morts.
  useEffect(() => {
    if (etat.charge && !etat.partiel) return preparerTextesRecherche(etat.fiches);
  }, [etat.charge, etat.partiel, etat.fiches]);

  const affichees = useMemo(
    () => listeAffichee(definition, etat.fiches, vue),
    [definition, etat.fiches, vue],
  );

  // Au prochain lancement, le module rouvre sur la vue par défaut : ses premières lignes,
  // retenues, seront peintes d'abord et la liste complète ne les déplacera pas.
  const vueDeDepart = criteresParDefaut(definition, vue);
  useEffect(() => {
    if (etat.charge && !etat.partiel && vueDeDepart)
      retenirPremieres(
        definition.table,
        modeFormation,
        affichees.slice(0, PREMIERES_D_AVANCE).map((f) => f.id),
      );
  }, [definition, modeFormation, vueDeDepart, etat.charge, etat.partiel, affichees]);

  const documents = useDocumentsModule({
    definition,
    droits,
    devise,
    structure: p.structure,
    source,
    affichees,
    selection,
    message: etat.message,
    afficherMessage: (message) => envoyer({ type: 'message', message }),
    donneesImportees: async () => {
      await charger();
      donneesModifiees();
    },
    inscrireAuJournal: p.inscrireAuJournal,
  });
  documentsCourant.current = documents;

  const changerVue = (partiel: Partial<VueModule>) => {
    const suivante = { ...vue, ...partiel };
    envoyer({ type: 'vue', vue: suivante });
    retenirVue(definition.id, suivante);
  };

  /** Se souvenir de la liste (et de sa position) avant d'ouvrir une fiche ou un formulaire. */
  const memoriserPosition = () => changerVue({ scrollY: window.scrollY });

  const ouvrirFormulaire = (
    valeursInitiales: Record<string, unknown>,
    edition: { editionId: string | null; versionBase: number | undefined },
  ) => {
    envoyer({ type: 'ouvrirFormulaire', valeurs: valeursInitiales, ...edition });
    window.scrollTo(0, 0);
  };

  const nouvelle = () => {
    if (!droits.peutEcrire) {
      envoyer({
        type: 'message',
        message: "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.",
      });
      return;
    }
    memoriserPosition();
    const brouillon = lireBrouillon(definition.id, modeFormation);
    const defauts = valeursParDefaut(definition);
    const initiales: Record<string, unknown> = {};
    let repris = false;
    for (const champ of definition.champs) {
      const valeur = brouillon[champ.cle];
      const vide = valeur === undefined || valeur === null || valeur === '';
      initiales[champ.cle] = vide ? defauts[champ.cle] : valeur;
      repris ||= !vide && valeur !== defauts[champ.cle];
    }
    ouvrirFormulaire(initiales, { editionId: null, versionBase: undefined });
    setBrouillonRestaure(repris);
  };

  // Valeurs d'une modification refusée par l'appareil maître : une nouvelle fiche à enregistrer.
  useEffect(
    () =>
      modeFormation
        ? undefined
        : suivreCreationDemandee(definition.id, (fiche) => {
            const { sousVue: vueCourante, modifie: saisieEnCours } = etatCourant.current;
            if (vueCourante === 'formulaire' && saisieEnCours) return false;
            envoyer({
              type: 'ouvrirFormulaire',
              valeurs: champsDeFiche(definition, fiche),
              editionId: null,
              versionBase: undefined,
              modifie: true,
            });
            envoyer({ type: 'message', message: MESSAGE_VALEURS_RECOPIEES });
            window.scrollTo(0, 0);
            return true;
          }),
    [definition, modeFormation],
  );

  // Fiche réelle choisie au tableau de bord : le mode formation ne montre que ses propres fiches.
  useEffect(
    () =>
      suivreFicheDemandee(definition.id, (fiche) => {
        const { sousVue: vueCourante, modifie: saisieEnCours } = etatCourant.current;
        if (vueCourante === 'formulaire' && saisieEnCours) return false;
        if (modeFormation) {
          envoyer({ type: 'message', message: MESSAGE_FICHE_REELLE_EN_FORMATION });
        } else {
          envoyer({ type: 'ouvrirFiche', fiche });
          window.scrollTo(0, 0);
        }
        return true;
      }),
    [definition, modeFormation],
  );

  // Le brouillon repris se dit, et l'on peut repartir d'un formulaire vide.
  const [brouillonRestaure, setBrouillonRestaure] = useState(false);
  useEffect(() => {
    if (sousVue !== 'formulaire') setBrouillonRestaure(false);
  }, [sousVue]);
  const repartirVide = () => {
    effacerBrouillon(definition.id, modeFormation);
    ouvrirFormulaire(valeursParDefaut(definition), { editionId: null, versionBase: undefined });
    setBrouillonRestaure(false);
  };

  const modifier = (fiche: Fiche) => {
    if (!droits.peutEcrire) {
      envoyer({ type: 'message', message: "Rôle Lecteur : la modification n'est pas autorisée." });
      return;
    }
    if (sousVue === 'liste') memoriserPosition();
    const version = Number(fiche.version_enregistrement);
    ouvrirFormulaire(valeursDeFiche(definition, fiche), {
      editionId: fiche.id,
      versionBase: Number.isFinite(version) && version > 0 ? version : 1,
    });
  };

  const ouvrir = (fiche: Fiche) => {
    memoriserPosition();
    envoyer({ type: 'ouvrirFiche', fiche });
    window.scrollTo(0, 0);
  };

  const changerChamp = (cle: string, valeur: unknown) => envoyer({ type: 'champ', cle, valeur });
  const choisirReference = (champ: DefinitionChamp, option: OptionReference) => {
    for (const [cle, valeur] of Object.entries(valeursChoisies(definition, champ, option)))
      changerChamp(cle, valeur);
  };
  const quitter = () => envoyer({ type: 'quitter' });

  const { ecritureEnCours, enregistrer, demanderSuppression, confirmerSuppression } =
    useEcrituresFiche({ ...p, etat, envoyer, charger });

  const references: Record<string, ReferenceChamp> = {};
  for (const champ of definition.champs) {
    if (champ.type !== 'reference' || !champ.reference) continue;
    const cible = definitionDeTable(champ.reference);
    const cle = champ.cle;
    references[cle] = {
      options: optionsReference(champ, cible, etat.tablesReferencees[champ.reference] ?? []),
      choisir: (option) => choisirReference(champ, option),
      cibleObjet: cible.objetCentral,
      creer: droits.peutEcrire ? () => envoyer({ type: 'creationRapide', cle }) : undefined,
    };
  }
  const taux = tauxConges(p.structure.tauxCongesMensuel);
  const champRapide = definition.champs.find((c) => c.cle === etat.creationRapide);
  const liens = useMemo(
    () => liensDuModule(definition, etat.tablesReferencees),
    [definition, etat.tablesReferencees],
  );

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
      <MessageInfo
        message={etat.message}
        fermer={() => envoyer({ type: 'message', message: '' })}
      />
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
          fiches={etat.fiches}
          affichees={affichees}
          charge={etat.charge}
          chargement={etat.chargement}
          partiel={etat.partiel}
          lectureInterrompue={etat.lectureInterrompue}
          vue={vue}
          selection={selection}
          changerSelection={(s) => envoyer({ type: 'selection', selection: s })}
          changerVue={changerVue}
          trier={(colonne) => changerVue(triApresClic(vue.triColonne, vue.triSens, colonne))}
          nouvelle={nouvelle}
          ouvrir={ouvrir}
          modifier={modifier}
          ligneOuverte={actionsLigne?.id ?? null}
          basculerActions={(f) =>
            envoyer({ type: 'actionsLigne', fiche: actionsLigne?.id === f.id ? null : f })
          }
          liens={liens}
          supprimerSelection={() =>
            demanderSuppression(
              [...selection],
              libelleSuppression(definition, etat.fiches, [...selection]),
            )
          }
          documents={documents}
        />
      )}
      {sousVue === 'fiche' && courante && (
        <FicheDetail
          definition={definition}
          fiche={courante}
          liens={liens}
          devise={devise}
          telephone={p.telephone}
          supprimer={
            droits.peutSupprimer
              ? () =>
                  demanderSuppression(
                    [courante.id],
                    libelleSuppression(definition, [courante], [courante.id]),
                  )
              : undefined
          }
          modifier={droits.peutEcrire ? () => modifier(courante) : undefined}
          retourListe={quitter}
          complement={
            <SoldeCongesFiche
              key={courante.id}
              definition={definition}
              fiche={courante}
              source={source}
              taux={taux}
            />
          }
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
      {sousVue === 'formulaire' && brouillonRestaure && (
        <p class="bandeau-brouillon" role="status" data-testid="brouillon-restaure">
          Brouillon restauré : la saisie interrompue a été reprise.
          <button
            type="button"
            class="tandik-btn discret"
            data-testid="brouillon-repartir"
            onClick={repartirVide}
          >
            Repartir d’un formulaire vide
          </button>
        </p>
      )}
      {sousVue === 'formulaire' && (
        <FormulaireFiche
          key={etat.instanceFormulaire}
          definition={definition}
          valeurs={valeurs}
          erreurs={etat.erreurs}
          devise={devise}
          nomEdition={
            editionId === null
              ? null
              : nomFicheModule(definition, etat.fiches.find((f) => f.id === editionId) ?? valeurs)
          }
          enregistrement={etat.enregistrement || ecritureEnCours}
          telephone={p.telephone}
          entrainer={!editionId && !modeFormation ? () => p.entrainer(definition.id) : undefined}
          references={references}
          avertissement={
            <AvertissementSoldeConges
              definition={definition}
              valeurs={valeurs}
              editionId={editionId}
              source={source}
              taux={taux}
            />
          }
          changer={changerChamp}
          enregistrer={() => void enregistrer()}
          annuler={quitter}
        />
      )}
      {actionsLigne && (
        <FeuilleActionsLigne
          moduleId={definition.id}
          libelle={nomFicheModule(definition, actionsLigne)}
          fermer={() => envoyer({ type: 'actionsLigne', fiche: null })}
          ouvrir={() => ouvrir(actionsLigne)}
          modifier={droits.peutEcrire ? () => modifier(actionsLigne) : undefined}
          apercu={() => {
            envoyer({ type: 'actionsLigne', fiche: null });
            documents.fiche.apercu(actionsLigne);
          }}
          imprimer={() => {
            envoyer({ type: 'actionsLigne', fiche: null });
            documents.fiche.imprimer(actionsLigne);
          }}
          supprimer={
            droits.peutSupprimer
              ? () =>
                  demanderSuppression(
                    [actionsLigne.id],
                    libelleSuppression(definition, [actionsLigne], [actionsLigne.id]),
                  )
              : undefined
          }
        />
      )}
      {documents.visionneuse}
      {documents.dialogueImport}
      {documents.soldesConges}
      {etat.modaleSaisie && (
        <ModaleSaisie
          continuer={() => envoyer({ type: 'modaleSaisie', ouverte: false })}
          abandonner={() => envoyer({ type: 'quitterSansControle' })}
          enregistrer={() => void enregistrer()}
          enCours={ecritureEnCours}
        />
      )}
      {etat.suppression && (
        <ModaleSuppression
          libelle={etat.suppression.libelle}
          liees={etat.suppression.liees}
          comptageEnCours={etat.suppression.liees === undefined}
          annuler={() => envoyer({ type: 'fermerSuppression' })}
          confirmer={() => void confirmerSuppression()}
          enCours={ecritureEnCours}
        />
      )}
      {champRapide?.reference && (
        <DialogueCreationRapide
          cible={definitionDeTable(champRapide.reference)}
          devise={devise}
          peutEcrire={droits.peutEcrire}
          source={source}
          fermer={() => envoyer({ type: 'creationRapide', cle: null })}
          cree={(fiche, messageEcriture) => {
            const cible = definitionDeTable(champRapide.reference as string);
            const libelle = libelleFiche(fiche);
            void charger();
            const [option] = optionsReference(champRapide, cible, [fiche]);
            if (option) choisirReference(champRapide, option);
            else changerChamp(champRapide.cle, libelle);
            envoyer({ type: 'creationRapide', cle: null });
            donneesModifiees();
            envoyer({
              type: 'message',
              message:
                messageEcriture || `${cible.objetCentral} « ${libelle} » créé et sélectionné.`,
            });
          }}
        />
      )}
    </section>
  );
}
