/**
 * Appareil secondaire connecté à l'appareil maître : session, copie des données reçue, envoi des
 * modifications, file hors ligne et son rejeu, travail périodique. L'état est tenu ici, hors de
 * l'interface, et chaque changement est annoncé aux abonnés.
 */
import { ecrireStockage, lireStockage } from '../commun/stockageNavigateur';
import { catalogueModules } from '../noyau/catalogueModules';
import type { Compte } from '../noyau/compte';
import type { Fiche } from '../noyau/fiche';
import { instantIso, nouvelIdentifiant } from '../noyau/identifiants';
import { fusionnerStructure, structureParDefaut, type Structure } from '../noyau/structure';
import type { Tombstone } from '../noyau/tombstones';
import { versionLue } from '../noyau/versionFiche';
import type { ChoixConflit, ConflitSync } from '../synchronisation/conflitSync';
import { ajouterRefus, lireRefus, type ModificationRefusee } from './modificationsRefusees';
import { conflitDe } from './conflitWifi';
import { FileHorsLigne } from './fileHorsLigne';
import {
  ajouterMutation,
  appliquerMutations,
  construireMutation,
  idVise,
  memeOperation,
  type DemandeMutation,
  type MutationWifi,
} from './mutationWifi';
import {
  ErreurReseauWifi,
  estFiche,
  estObjet,
  requeteHoteWifi,
  texteDe,
  type OptionsRequete,
  type Recuperer,
  type ReponseHoteWifi,
} from './requeteHoteWifi';

export const CLE_JETON_SECONDAIRE = 'tandik-wifi-secondary-token';
export const CLE_MODIFICATIONS_REFUSEES = 'tandik-wifi-modifications-refusees';
export const PERIODE_SECONDAIRE_MS = 4000;

export const MESSAGE_RESEAU_DEMARRAGE = 'Réseau Wi-Fi temporairement inaccessible.';
export const MESSAGE_SESSION_REVOQUEE = 'Session expirée ou révoquée par le Propriétaire.';
export const MESSAGE_REVOQUEE_ECRITURE = 'Session révoquée ou expirée.';
export const MESSAGE_DECONNEXION = "Vous avez été déconnecté de l'équipe.";
export const MESSAGE_INACTIVITE = "Session Wi-Fi expirée après 5 minutes d'inactivité.";
export const MESSAGE_ARRIERE_PLAN = "Session Wi-Fi fermée après 5 minutes d'inactivité.";
export const MESSAGE_SANS_SESSION = 'Session Wi-Fi non active.';
export const MESSAGE_HORS_LIGNE =
  'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.';
export const MESSAGE_CONFLIT =
  'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.';
export const MESSAGE_CONFLIT_SIMPLE = 'Conflit de version.';
export const MESSAGE_REFUS_ROLE = 'Action refusée pour votre rôle.';
export const MESSAGE_REFUS_MAITRE = 'Action refusée par le poste principal.';

/** Ce que l'appareil maître a dit de lui-même à la détection. */
export interface InfoHote {
  app_nom: string;
  app_version: string;
  structure_nom: string;
  revision: number;
  /** Code d'invitation lu dans l'adresse de la page. */
  invite: string;
}

export interface IssueMutation {
  ok: boolean;
  horsLigne?: boolean;
  conflit?: boolean;
  record?: Fiche;
  message?: string;
}

export interface DependancesSecondaire {
  recuperer: Recuperer;
  session: Storage | null;
  local: Storage | null;
}

/** Surcharge ou panne passagère de l'appareil maître : l'opération attend le tour suivant. */
const aReessayer = (statut: number) => statut === 429 || statut >= 500;

/** Ce que devient une opération envoyée depuis la file. */
type IssueEnvoi =
  | { issue: 'acceptee' | 'plusTard' | 'coupure' | 'revoquee' }
  | { issue: 'conflit'; conflit: ConflitSync }
  | { issue: 'refusee'; refus: ModificationRefusee };

export class ClientSecondaire {
  jeton = '';
  compte: Compte | null = null;
  structure: Structure = structureParDefaut();
  /** Tables reçues, file d'attente posée dessus. */
  tables: Record<string, Fiche[]> = {};
  tombstones: Tombstone[] = [];
  enLigne = true;
  /** Message de l'écran de connexion (déconnexion, révocation, réseau). */
  message = '';
  private tablesRecues: Record<string, Fiche[]> = {};
  private etiquette = '';
  private readonly file: FileHorsLigne;
  private refusMemoire: ModificationRefusee[] = [];
  private refusSansStockage: boolean;
  private minuterie: ReturnType<typeof setInterval> | undefined;
  private tacheEnCours = false;
  private readonly abonnes = new Set<() => void>();
  private readonly receveursConflits = new Set<(conflits: ConflitSync[]) => void>();

  constructor(
    readonly info: InfoHote,
    private readonly d: DependancesSecondaire,
  ) {
    this.file = new FileHorsLigne(d.local);
    this.refusSansStockage = d.local === null;
  }

  abonner(abonne: () => void): () => void {
    this.abonnes.add(abonne);
    return () => this.abonnes.delete(abonne);
  }

  /** La fenêtre de conflits de la session ouverte reçoit ceux que l'appareil maître signale. */
  recevoirConflits(receveur: (conflits: ConflitSync[]) => void): () => void {
    this.receveursConflits.add(receveur);
    return () => this.receveursConflits.delete(receveur);
  }

  private publier(): void {
    for (const abonne of this.abonnes) abonne();
  }

  private requete(chemin: string, options: OptionsRequete = {}): Promise<ReponseHoteWifi> {
    return requeteHoteWifi(this.d.recuperer, chemin, options);
  }

  // --- File hors ligne, partagée par les onglets du navigateur ---

  lireFile(): MutationWifi[] {
    return this.file.lire();
  }

  /**
   * `acceptees` : opérations que l'appareil maître vient d'appliquer ; elles restent visibles
   * jusqu'à la prochaine copie reçue, qui les contient.
   */
  private ecrireFile(file: MutationWifi[], acceptees: readonly MutationWifi[] = []): void {
    this.file.ecrire(file);
    this.tables = appliquerMutations(this.tablesRecues, [...acceptees, ...file]);
    this.publier();
  }

  private mettreEnFile(mutation: MutationWifi): void {
    this.ecrireFile(ajouterMutation(this.lireFile(), mutation));
  }

  // --- Modifications refusées, gardées comme la file ---

  get modificationsRefusees(): ModificationRefusee[] {
    if (this.refusSansStockage) return [...this.refusMemoire];
    return lireRefus(lireStockage(this.d.local, CLE_MODIFICATIONS_REFUSEES));
  }

  private ecrireRefus(liste: ModificationRefusee[]): void {
    this.refusMemoire = liste;
    if (!ecrireStockage(this.d.local, CLE_MODIFICATIONS_REFUSEES, JSON.stringify(liste))) {
      this.refusSansStockage = true;
    }
    this.publier();
  }

  /** L'auteur a repris ses valeurs ou y renonce. */
  ecarterRefus(opUuid: string): void {
    this.ecrireRefus(this.modificationsRefusees.filter((r) => r.mutation.op_uuid !== opUuid));
  }

  // --- Session ---

  /** Reprise d'une session ouverte dans ce même onglet avant un rechargement. */
  async demarrer(): Promise<void> {
    const jeton = lireStockage(this.d.session, CLE_JETON_SECONDAIRE);
    if (!jeton) return;
    try {
      const reponse = await this.requete('/api/wifi/snapshot', { jeton });
      if (reponse.corps.ok === true && estObjet(reponse.corps.compte)) {
        this.jeton = jeton;
        this.adopterCopie(reponse);
        this.publier();
        return;
      }
      this.message =
        texteDe(reponse.corps.erreur) ||
        (reponse.statut === 401 || reponse.statut === 403 ? MESSAGE_SESSION_REVOQUEE : '');
    } catch (e) {
      if (!(e instanceof ErreurReseauWifi)) throw e;
      this.message = MESSAGE_RESEAU_DEMARRAGE;
    }
    ecrireStockage(this.d.session, CLE_JETON_SECONDAIRE, null);
    this.publier();
  }

  /** Connexion réussie : le jeton est déjà rangé dans le stockage de session. */
  ouvrirSession(jeton: string, compte: Compte, structure: unknown): void {
    this.jeton = jeton;
    this.compte = compte;
    this.message = '';
    this.structure = fusionnerStructure(structure);
    this.etiquette = '';
    this.publier();
  }

  definirMessage(message: string): void {
    this.message = message;
    this.publier();
  }

  private oublierSession(message: string): void {
    ecrireStockage(this.d.session, CLE_JETON_SECONDAIRE, null);
    this.jeton = '';
    this.compte = null;
    this.tablesRecues = {};
    this.tables = {};
    this.tombstones = [];
    this.etiquette = '';
    this.message = message;
    this.arreterMinuterie();
    this.publier();
  }

  /** Déconnexion voulue ou après inactivité : la file reste pour la prochaine session. */
  async deconnecter(message = MESSAGE_DECONNEXION): Promise<void> {
    const jeton = this.jeton || lireStockage(this.d.session, CLE_JETON_SECONDAIRE) || '';
    this.oublierSession(message);
    if (!jeton) return;
    try {
      await this.requete('/api/wifi/logout', { methode: 'POST', jeton });
    } catch {
      // L'appareil maître injoignable expirera la session de lui-même.
    }
  }

  // --- Copie des données ---

  private adopterCopie(reponse: ReponseHoteWifi): void {
    const { corps } = reponse;
    this.enLigne = true;
    if (estObjet(corps.structure)) this.structure = fusionnerStructure(corps.structure);
    if (estObjet(corps.compte)) this.compte = corps.compte as unknown as Compte;
    if (Array.isArray(corps.tombstones)) this.tombstones = corps.tombstones as Tombstone[];
    if (estObjet(corps.tables)) {
      const recues: Record<string, Fiche[]> = {};
      for (const { table } of catalogueModules) {
        const fiches = corps.tables[table];
        recues[table] = Array.isArray(fiches) ? fiches.filter(estFiche) : [];
      }
      this.tablesRecues = recues;
      this.tables = appliquerMutations(recues, this.lireFile());
    }
    // Une copie sans étiquette ne sert jamais de référence à la suivante.
    this.etiquette = reponse.entetes.get('ETag') ?? '';
  }

  /**
   * Ne télécharge la copie que si elle a changé : l'étiquette de la dernière reçue part dans
   * If-None-Match et 304 veut dire « en ligne, rien de neuf ». Un serveur qui l'ignore répond 200.
   */
  async rafraichirDepuisPrincipal(): Promise<void> {
    const jeton = this.jeton;
    if (!jeton) return;
    let reponse: ReponseHoteWifi;
    try {
      reponse = await this.requete('/api/wifi/snapshot', {
        jeton,
        entetes: this.etiquette ? { 'If-None-Match': this.etiquette } : {},
      });
    } catch (e) {
      if (!(e instanceof ErreurReseauWifi)) throw e;
      this.passerHorsLigne();
      return;
    }
    // Une déconnexion survenue pendant la requête l'emporte sur sa réponse.
    if (jeton !== this.jeton) return;
    if (reponse.statut === 401 || reponse.statut === 403) {
      this.oublierSession(texteDe(reponse.corps.erreur) || MESSAGE_SESSION_REVOQUEE);
      return;
    }
    if (reponse.statut === 304) {
      this.passerEnLigne();
      return;
    }
    if (reponse.corps.ok !== true) {
      this.passerHorsLigne();
      return;
    }
    this.adopterCopie(reponse);
    this.publier();
  }

  private passerHorsLigne(): void {
    if (!this.enLigne) return;
    this.enLigne = false;
    this.publier();
  }

  private passerEnLigne(): void {
    if (this.enLigne) return;
    this.enLigne = true;
    this.publier();
  }

  // --- Modifications ---

  private poster(mutation: MutationWifi): Promise<ReponseHoteWifi> {
    return this.requete('/api/wifi/mutate', {
      methode: 'POST',
      jeton: this.jeton,
      corps: { ...mutation, force: mutation.force === true },
    });
  }

  private raisonRefus(reponse: ReponseHoteWifi): string {
    const erreur = texteDe(reponse.corps.erreur);
    if (erreur) return erreur;
    if (reponse.statut === 403) return MESSAGE_REFUS_ROLE;
    return reponse.statut === 409 ? MESSAGE_CONFLIT_SIMPLE : MESSAGE_REFUS_MAITRE;
  }

  /** `null` : l'appareil maître n'a pas été joint. */
  private async posterSansReseau(mutation: MutationWifi): Promise<ReponseHoteWifi | null> {
    try {
      return await this.poster(mutation);
    } catch (e) {
      if (!(e instanceof ErreurReseauWifi)) throw e;
      return null;
    }
  }

  /** Envoi d'une opération hors formulaire (rejeu, règlement d'un conflit) : rien ne se perd. */
  private async envoyerHorsFormulaire(mutation: MutationWifi): Promise<IssueEnvoi> {
    const jeton = this.jeton;
    const reponse = await this.posterSansReseau(mutation);
    if (!reponse) return { issue: 'coupure' };
    if (reponse.statut === 401) {
      if (jeton === this.jeton) {
        this.oublierSession(texteDe(reponse.corps.erreur) || MESSAGE_REVOQUEE_ECRITURE);
      }
      return { issue: 'revoquee' };
    }
    if (reponse.corps.ok === true) return { issue: 'acceptee' };
    if (aReessayer(reponse.statut)) return { issue: 'plusTard' };
    const conflit = conflitDe(mutation, reponse);
    if (conflit) return { issue: 'conflit', conflit };
    return {
      issue: 'refusee',
      refus: {
        mutation,
        raison: this.raisonRefus(reponse),
        statut: reponse.statut,
        refusee_le: instantIso(),
      },
    };
  }

  private signalerConflits(conflits: ConflitSync[]): void {
    if (conflits.length === 0) return;
    for (const receveur of this.receveursConflits) receveur(conflits);
  }

  async envoyerMutation(demande: DemandeMutation): Promise<IssueMutation> {
    if (!this.jeton) return { ok: false, message: MESSAGE_SANS_SESSION };
    const mutation = construireMutation(demande);
    const jeton = this.jeton;
    const reponse = await this.posterSansReseau(mutation);
    if (!reponse) {
      this.enLigne = false;
      this.mettreEnFile(mutation);
      return { ok: true, horsLigne: true, record: mutation.record, message: MESSAGE_HORS_LIGNE };
    }
    const erreur = texteDe(reponse.corps.erreur);
    if (reponse.statut === 401) {
      if (jeton === this.jeton) this.oublierSession(erreur || MESSAGE_REVOQUEE_ECRITURE);
      return { ok: false, message: erreur || MESSAGE_REVOQUEE_ECRITURE };
    }
    if (reponse.statut === 409) {
      const conflit = conflitDe(mutation, reponse);
      if (conflit) {
        this.signalerConflits([conflit]);
        return { ok: false, conflit: true, message: MESSAGE_CONFLIT };
      }
      return { ok: false, message: erreur || MESSAGE_CONFLIT_SIMPLE };
    }
    if (reponse.corps.ok === true) {
      this.passerEnLigne();
      await this.rafraichirDepuisPrincipal();
      const record = estFiche(reponse.corps.record) ? reponse.corps.record : mutation.record;
      return { ok: true, record };
    }
    return { ok: false, message: this.raisonRefus(reponse) };
  }

  /**
   * Envoie la file dans l'ordre. Une opération refusée rejoint les modifications refusées, une
   * opération que l'appareil maître ne peut traiter maintenant (surcharge, panne) arrête le
   * rejeu et attend le tour suivant avec celles qui la suivent. À la fin, seules les opérations
   * traitées sont retirées de la file telle qu'elle est alors : une opération ajoutée pendant le
   * rejeu (par cet onglet ou un autre) y reste.
   */
  async rejouerFileHorsLigne(): Promise<void> {
    const file = this.lireFile();
    if (file.length === 0 || !this.jeton) return;
    const traitees: MutationWifi[] = [];
    const acceptees: MutationWifi[] = [];
    const conflits: ConflitSync[] = [];
    const refus: ModificationRefusee[] = [];
    let arret: IssueEnvoi['issue'] | null = null;
    for (const mutation of file) {
      const envoi = await this.envoyerHorsFormulaire(mutation);
      if (envoi.issue === 'revoquee') return;
      if (envoi.issue === 'coupure' || envoi.issue === 'plusTard') {
        arret = envoi.issue;
        break;
      }
      if (envoi.issue === 'acceptee') acceptees.push(mutation);
      if (envoi.issue === 'conflit') conflits.push(envoi.conflit);
      if (envoi.issue === 'refusee') refus.push(envoi.refus);
      traitees.push(mutation);
    }
    if (arret === 'coupure') this.enLigne = false;
    if (refus.length > 0) this.ecrireRefus(ajouterRefus(this.modificationsRefusees, refus));
    this.ecrireFile(
      this.lireFile().filter((m) => !traitees.some((t) => memeOperation(m, t))),
      acceptees,
    );
    this.signalerConflits(conflits);
    if (arret !== 'coupure') await this.rafraichirDepuisPrincipal();
  }

  /**
   * Conflit Wi-Fi réglé depuis la fenêtre : « garder ma version » renvoie la fiche locale en
   * forçant. Les opérations en attente sur cette fiche ne sont abandonnées qu'une fois ce choix
   * parvenu à l'appareil maître ; faute de réseau, l'envoi forcé attend dans la file.
   */
  async reglerConflit(conflit: ConflitSync, choix: ChoixConflit): Promise<void> {
    if (choix === 'local') {
      const mutation: MutationWifi = {
        op_uuid: nouvelIdentifiant(),
        type: 'upsert',
        table: conflit.table,
        record: conflit.local,
        base_version: versionLue(conflit.distant),
        cree_le: instantIso(),
        force: true,
      };
      const envoi = this.jeton
        ? await this.envoyerHorsFormulaire(mutation)
        : { issue: 'revoquee' as const };
      if (envoi.issue === 'refusee') {
        this.ecrireRefus(ajouterRefus(this.modificationsRefusees, [envoi.refus]));
      } else if (envoi.issue === 'conflit') {
        this.signalerConflits([envoi.conflit]);
      } else if (envoi.issue !== 'acceptee') {
        if (envoi.issue === 'coupure') this.enLigne = false;
        this.mettreEnFile(mutation);
        return;
      }
    }
    this.ecrireFile(
      this.lireFile().filter((m) => !(m.table === conflit.table && idVise(m) === conflit.id)),
    );
    await this.rafraichirDepuisPrincipal();
  }

  // --- Travail périodique ---

  get nombreEnAttente(): number {
    return this.lireFile().length;
  }

  /** Rejeu quand la file attend, sinon simple rafraîchissement ; un tour à la fois. */
  async synchroniser(): Promise<void> {
    if (!this.jeton || !this.compte || this.tacheEnCours) return;
    this.tacheEnCours = true;
    try {
      if (this.lireFile().length > 0) await this.rejouerFileHorsLigne();
      else await this.rafraichirDepuisPrincipal();
    } finally {
      this.tacheEnCours = false;
    }
  }

  demarrerMinuterie(periodeMs = PERIODE_SECONDAIRE_MS): void {
    this.arreterMinuterie();
    this.minuterie = setInterval(() => void this.synchroniser().catch(() => undefined), periodeMs);
  }

  arreterMinuterie(): void {
    if (this.minuterie !== undefined) clearInterval(this.minuterie);
    this.minuterie = undefined;
  }
}
