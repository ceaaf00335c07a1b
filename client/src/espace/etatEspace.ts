/**
 * État de l'espace de travail d'un module et ses transitions, sans effet de bord : les
 * lectures, écritures, brouillons et défilements restent au composant.
 */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { calculerChamps } from '../noyau/servicesDefinition';
import type { VueModule } from './memoireVues';

export type SousVue = 'liste' | 'formulaire' | 'fiche';

export interface Suppression {
  ids: string[];
  libelle: string;
  /** Fiches d'autres modules qui resteraient liées ; absent tant qu'on les compte. */
  liees?: readonly string[];
}

export interface EtatEspace {
  fiches: Fiche[];
  /** Une première lecture a abouti (ou échoué) : la liste vide peut s'afficher comme telle. */
  charge: boolean;
  chargement: boolean;
  /** Seules les fiches les plus récentes sont là : la suite se lit derrière elles. */
  partiel: boolean;
  /** La lecture complète a échoué après les premières fiches : la liste n'a que celles-là. */
  lectureInterrompue: boolean;
  tablesReferencees: Record<string, Fiche[]>;
  vue: VueModule;
  selection: ReadonlySet<string>;
  sousVue: SousVue;
  editionId: string | null;
  versionBase: number | undefined;
  valeurs: Record<string, unknown>;
  erreurs: Record<string, string>;
  modifie: boolean;
  courante: Fiche | null;
  message: string;
  modaleSaisie: boolean;
  suppression: Suppression | null;
  creationRapide: string | null;
  actionsLigne: Fiche | null;
  enregistrement: boolean;
  /** Change à chaque ouverture du formulaire : ses champs repartent de zéro. */
  instanceFormulaire: number;
}

export type ActionEspace =
  | { type: 'lecture' }
  | { type: 'luEnPartie'; fiches: Fiche[] }
  | { type: 'lu'; fiches: Fiche[]; tablesReferencees: Record<string, Fiche[]> }
  | { type: 'lectureImpossible'; message: string }
  | { type: 'vue'; vue: VueModule }
  | { type: 'selection'; selection: ReadonlySet<string> }
  | {
      type: 'ouvrirFormulaire';
      valeurs: Record<string, unknown>;
      editionId: string | null;
      versionBase: number | undefined;
      /** Saisie reprise après un verrouillage : elle reste à enregistrer. */
      modifie?: boolean;
    }
  | { type: 'ouvrirFiche'; fiche: Fiche }
  | { type: 'champ'; cle: string; valeur: unknown }
  | { type: 'quitter' }
  | { type: 'quitterSansControle' }
  | { type: 'retour' }
  | { type: 'message'; message: string }
  | { type: 'saisieInvalide'; erreurs: Record<string, string> }
  | { type: 'enregistrement'; enCours: boolean }
  | { type: 'enregistre'; message: string; fiche?: Fiche }
  | { type: 'afficherListe' }
  | { type: 'ecritureRefusee'; message: string; conflit: boolean }
  | { type: 'ecritureImpossible'; message: string }
  | { type: 'modaleSaisie'; ouverte: boolean }
  | { type: 'demanderSuppression'; suppression: Suppression }
  | { type: 'fermerSuppression' }
  | { type: 'fichesLiees'; ids: readonly string[]; lignes: readonly string[] }
  | { type: 'supprime'; ids: readonly string[]; message: string }
  | { type: 'creationRapide'; cle: string | null }
  | { type: 'actionsLigne'; fiche: Fiche | null };

export function etatInitial(vue: VueModule): EtatEspace {
  return {
    fiches: [],
    charge: false,
    chargement: true,
    partiel: false,
    lectureInterrompue: false,
    tablesReferencees: {},
    vue,
    selection: new Set(),
    sousVue: 'liste',
    editionId: null,
    versionBase: undefined,
    valeurs: {},
    erreurs: {},
    modifie: false,
    courante: null,
    message: '',
    modaleSaisie: false,
    suppression: null,
    creationRapide: null,
    actionsLigne: null,
    enregistrement: false,
    instanceFormulaire: 0,
  };
}

const SANS_SUPERPOSITION = {
  modaleSaisie: false,
  suppression: null,
  creationRapide: null,
  actionsLigne: null,
} as const;

function quitterSansControle(e: EtatEspace): EtatEspace {
  return { ...e, modifie: false, editionId: null, modaleSaisie: false, sousVue: 'liste' };
}

/** Quitter le formulaire modifié demande d'abord confirmation. */
function quitter(e: EtatEspace): EtatEspace {
  return e.sousVue === 'formulaire' && e.modifie
    ? { ...e, modaleSaisie: true }
    : quitterSansControle(e);
}

/** Retour du cadre : l'espace le prend tant qu'une superposition ou une sous-vue est ouverte. */
export function retourPrisParEspace(e: EtatEspace): boolean {
  return (
    e.modaleSaisie ||
    e.suppression !== null ||
    e.creationRapide !== null ||
    e.actionsLigne !== null ||
    e.sousVue !== 'liste'
  );
}

function retour(e: EtatEspace): EtatEspace {
  if (e.modaleSaisie) return { ...e, modaleSaisie: false };
  if (e.suppression) return { ...e, suppression: null };
  if (e.creationRapide) return { ...e, creationRapide: null };
  if (e.actionsLigne) return { ...e, actionsLigne: null };
  if (e.sousVue !== 'liste') return quitter(e);
  return e;
}

export function reduireEspace(
  definition: DefinitionModule,
  e: EtatEspace,
  action: ActionEspace,
): EtatEspace {
  switch (action.type) {
    case 'lecture':
      return { ...e, chargement: true };
    case 'luEnPartie':
      return {
        ...e,
        fiches: action.fiches,
        partiel: true,
        lectureInterrompue: false,
        charge: true,
      };
    case 'lu': {
      const { fiches } = action;
      // La fiche affichée suit sa version relue ; supprimée ailleurs, elle reste telle qu'affichée.
      const courante = e.courante
        ? (fiches.find((f) => f.id === e.courante?.id) ?? e.courante)
        : null;
      return {
        ...e,
        fiches,
        tablesReferencees: action.tablesReferencees,
        courante,
        chargement: false,
        partiel: false,
        lectureInterrompue: false,
        charge: true,
      };
    }
    case 'lectureImpossible':
      return {
        ...e,
        message: action.message,
        chargement: false,
        partiel: false,
        lectureInterrompue: e.partiel || e.lectureInterrompue,
        charge: true,
      };
    case 'vue':
      return { ...e, vue: action.vue };
    case 'selection':
      return { ...e, selection: action.selection };
    case 'ouvrirFormulaire':
      return {
        ...e,
        ...SANS_SUPERPOSITION,
        valeurs: calculerChamps(definition, action.valeurs),
        erreurs: {},
        // Le succès de l'écriture précédente ne reste pas au-dessus d'un formulaire vierge.
        message: '',
        modifie: action.modifie === true,
        editionId: action.editionId,
        versionBase: action.versionBase,
        instanceFormulaire: e.instanceFormulaire + 1,
        sousVue: 'formulaire',
      };
    case 'ouvrirFiche':
      return { ...e, courante: action.fiche, actionsLigne: null, sousVue: 'fiche' };
    case 'champ': {
      const { [action.cle]: _corrigee, ...erreurs } = e.erreurs;
      return {
        ...e,
        valeurs: calculerChamps(definition, { ...e.valeurs, [action.cle]: action.valeur }),
        erreurs: action.cle in e.erreurs ? erreurs : e.erreurs,
        modifie: true,
      };
    }
    case 'quitter':
      return quitter(e);
    case 'quitterSansControle':
      return quitterSansControle(e);
    case 'retour':
      return retour(e);
    case 'message':
      return { ...e, message: action.message };
    case 'saisieInvalide':
      return { ...e, erreurs: action.erreurs, modaleSaisie: false };
    case 'enregistrement':
      return { ...e, enregistrement: action.enCours };
    case 'enregistre':
      return {
        ...e,
        message: action.message,
        modifie: false,
        modaleSaisie: false,
        editionId: null,
        courante: action.fiche ?? e.courante,
      };
    case 'afficherListe':
      return { ...e, sousVue: 'liste' };
    case 'ecritureRefusee': {
      const refus = { ...e, message: action.message, modaleSaisie: false };
      // Version dépassée : le formulaire se referme, la saisie n'est pas appliquée.
      return action.conflit ? quitterSansControle(refus) : refus;
    }
    case 'ecritureImpossible':
      // Le formulaire reste ouvert avec sa saisie : rien n'a été écrit.
      return { ...e, message: action.message, modaleSaisie: false };
    case 'modaleSaisie':
      return { ...e, modaleSaisie: action.ouverte };
    case 'demanderSuppression':
      return { ...e, actionsLigne: null, suppression: action.suppression };
    case 'fermerSuppression':
      return { ...e, suppression: null };
    case 'fichesLiees':
      // Un compte arrivé après l'annulation, ou pour une autre demande, n'ouvre rien.
      return e.suppression?.ids === action.ids
        ? { ...e, suppression: { ...e.suppression, liees: action.lignes } }
        : e;
    case 'supprime': {
      const { ids } = action;
      const ficheSupprimee =
        e.sousVue === 'fiche' && e.courante !== null && ids.includes(e.courante.id);
      return {
        ...e,
        suppression: null,
        message: action.message,
        selection: new Set([...e.selection].filter((id) => !ids.includes(id))),
        ...(ficheSupprimee ? { courante: null, sousVue: 'liste' as const } : {}),
      };
    }
    case 'creationRapide':
      return { ...e, creationRapide: action.cle };
    case 'actionsLigne':
      return { ...e, actionsLigne: action.fiche };
  }
}
