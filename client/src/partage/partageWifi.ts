/**
 * Partage Wi-Fi vu du poste principal : démarrage et arrêt du serveur de l'hôte, tirage des
 * modifications des appareils secondaires toutes les 2 secondes, envoi de la copie des données
 * et révocation d'un appareil.
 *
 * La copie complète (plusieurs mégaoctets avec 30 000 fiches) n'est remise à l'hôte qu'au
 * démarrage et quand on ne sait pas dire ce qui a changé ; sinon l'envoi ne porte que les fiches
 * écrites depuis le dernier envoi réussi, que la source observée et les modifications tirées des
 * appareils notent. Sans changement, un cycle se réduit au tirage, qui ne renvoie presque rien.
 */
import type { Compte } from '../noyau/compte';
import type { Invitation } from '../noyau/invitationStockee';
import type { Auteur, SourceDonnees } from '../donnees/sourceDonnees';
import { appelerHote, hotePresent, type ArgumentsCommande } from '../hote/pontHote';
import { estTableModule } from '../noyau/catalogueModules';
import {
  estObjet,
  etatWifiParDefaut,
  lireEtatServeur,
  lireSessions,
  PORT_WIFI,
  type EtatServeurWifi,
} from './etatServeurWifi';
import { ChangementsPartage } from './changementsPartage';
import { construireSnapshot, construireSnapshotReduit } from './snapshotWifi';
import { sourceObservee, type FicheChangee } from './sourceObservee';

export interface HoteWifi {
  present(): boolean;
  appeler(nom: string, args?: ArgumentsCommande): Promise<string | null>;
}

export const hoteDuPont: HoteWifi = { present: hotePresent, appeler: appelerHote };

export type EvenementPartage = 'etat' | 'fiches' | 'comptes' | 'invitations';

export const PERIODE_TIRAGE_MS = 2000;
// Plusieurs écritures d'un même geste (compte, invitation) partent dans un seul cycle.
const DELAI_APRES_ECRITURE_MS = 50;

export const MESSAGE_HORS_HOTE =
  "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.";

// Champs qu'un appareil secondaire peut changer sur son propre compte (premier accès).
const CHAMPS_PERSONNALISES = [
  'sel_hex',
  'pin_hash_hex',
  'mot_de_passe_hash_hex',
  'premier_acces',
] as const;

const texteErreur = (e: unknown) => (e instanceof Error ? e.message : String(e));

export class PartageWifi {
  etat: EtatServeurWifi = etatWifiParDefaut();
  /** Source à donner aux écrans : ses écritures déclenchent un cycle quand le partage est actif. */
  readonly donnees: SourceDonnees;
  private enCours = false;
  private changements = new ChangementsPartage();
  private minuterie: ReturnType<typeof setInterval> | undefined;
  private relance: ReturnType<typeof setTimeout> | undefined;
  private readonly ecouteurs = new Set<(e: EvenementPartage) => void>();

  constructor(
    private readonly source: SourceDonnees,
    private readonly hote: HoteWifi = hoteDuPont,
    private readonly periodeMs = PERIODE_TIRAGE_MS,
  ) {
    this.donnees = sourceObservee(source, (fiches) => this.signalerEcriture(fiches));
  }

  abonner(ecouteur: (e: EvenementPartage) => void): () => void {
    this.ecouteurs.add(ecouteur);
    return () => this.ecouteurs.delete(ecouteur);
  }

  private publier(evenement: EvenementPartage): void {
    for (const ecouteur of this.ecouteurs) ecouteur(evenement);
  }

  /** Adresse de base des liens d'invitation. */
  adresseBase(): string {
    if (this.etat.actif && this.etat.url_base) return this.etat.url_base;
    return typeof window === 'undefined' ? '' : window.location.origin;
  }

  /** Reprend un serveur resté ouvert dans l'hôte (démarrage du client). */
  async reprendre(): Promise<void> {
    if (!this.hote.present()) return;
    try {
      this.adopter(lireEtatServeur(await this.hote.appeler('etat_serveur_wifi')));
    } catch {
      this.adopter(etatWifiParDefaut());
    }
  }

  async basculer(auteur: string): Promise<string> {
    if (!this.hote.present()) return MESSAGE_HORS_HOTE;
    try {
      if (this.etat.actif) {
        await this.hote.appeler('arreter_serveur_wifi');
        this.changements = new ChangementsPartage();
        this.adopter(etatWifiParDefaut());
        await this.source.journaliser(auteur, 'ARRET_WIFI_LOCAL', 'serveur_lan', 'arrete');
        return 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.';
      }
      this.prendreChangements();
      const snapshotJson = await construireSnapshot(this.source);
      const reponse = await this.hote.appeler('demarrer_serveur_wifi', {
        port: PORT_WIFI,
        snapshotJson,
      });
      this.adopter(lireEtatServeur(reponse));
      await this.source.journaliser(auteur, 'DEMARRAGE_WIFI_LOCAL', this.etat.url_base, 'actif');
      return `Partage Wi-Fi local actif sur ${this.etat.url_base}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`;
    } catch (e) {
      this.changements.exigerCopieComplete();
      return `Impossible de basculer le serveur Wi-Fi local : ${texteErreur(e)}`;
    }
  }

  private adopter(etat: EtatServeurWifi): void {
    this.etat = etat;
    if (etat.actif && this.minuterie === undefined) {
      this.minuterie = setInterval(() => void this.cycleTirage(), this.periodeMs);
    } else if (!etat.actif) {
      this.arreterMinuterie();
    }
    this.publier('etat');
  }

  arreterMinuterie(): void {
    clearInterval(this.minuterie);
    clearTimeout(this.relance);
    this.minuterie = undefined;
    this.relance = undefined;
  }

  private signalerEcriture(fiches: readonly FicheChangee[] | null): void {
    this.changements.noter(fiches);
    if (!this.etat.actif || this.relance !== undefined) return;
    this.relance = setTimeout(() => {
      this.relance = undefined;
      void this.cycleTirage();
    }, DELAI_APRES_ECRITURE_MS);
  }

  /** Un cycle : tirer, appliquer, reprendre comptes et invitations, envoyer si besoin. */
  async cycleTirage(): Promise<void> {
    if (!this.etat.actif || !this.hote.present() || this.enCours) return;
    this.enCours = true;
    try {
      const brut: unknown = JSON.parse((await this.hote.appeler('tirer_mutations_wifi')) ?? '{}');
      const resultat = estObjet(brut) ? brut : {};
      const appliquees = await this.appliquerMutations(resultat.mutations);
      const comptes = await this.reprendreComptes(resultat.comptes_maj);
      const invitations = Array.isArray(resultat.invitations_maj);
      if (invitations)
        await this.source.ecrireInvitations(resultat.invitations_maj as Invitation[]);
      if (comptes > 0 || invitations) this.changements.noter([]);
      if (appliquees > 0) this.publier('fiches');
      if (comptes > 0) this.publier('comptes');
      if (invitations) this.publier('invitations');
      this.adopterSessions(resultat);
      await this.pousser();
    } catch {
      // Le prochain tic de la minuterie refait un cycle complet.
    } finally {
      this.enCours = false;
    }
  }

  // L'écran ne se redessine que si la liste des appareils ou la révision a bougé.
  private adopterSessions(resultat: Record<string, unknown>): void {
    const sessions = lireSessions(resultat.sessions) ?? this.etat.sessions;
    const revision = typeof resultat.revision === 'number' ? resultat.revision : this.etat.revision;
    if (
      revision === this.etat.revision &&
      JSON.stringify(sessions) === JSON.stringify(this.etat.sessions)
    )
      return;
    this.etat = { ...this.etat, sessions, revision };
    this.publier('etat');
  }

  /**
   * Les upserts qui se suivent sur une même table et sous un même auteur partent en un lot (une
   * transaction). Un lot refusé est rejoué fiche par fiche : une fiche illisible ne fait pas
   * perdre les suivantes, que l'hôte ne renverrait pas. L'hôte a déjà posé chacune sur sa copie :
   * même refusée par la base, la fiche lui est renvoyée telle que la base la tient.
   */
  private async appliquerMutations(mutations: unknown): Promise<number> {
    if (!Array.isArray(mutations)) return 0;
    let appliquees = 0;
    // Affecté aussi dans `ecrireLot` : le type déclaré évite un rétrécissement à null.
    let lot = null as { table: string; auteur: Auteur; fiches: Record<string, unknown>[] } | null;
    const ecrireLot = async () => {
      if (!lot) return;
      const { table, auteur, fiches } = lot;
      lot = null;
      const resultats = await this.source.enregistrerLot(table, fiches, auteur);
      if (resultats.every((r) => r.ok)) {
        appliquees += fiches.length;
        return;
      }
      for (const fiche of fiches) {
        try {
          await this.source.enregistrerFiche(table, fiche, auteur);
          appliquees++;
        } catch {
          // Fiche refusée par la base : les autres modifications passent quand même.
        }
      }
    };
    for (const m of mutations) {
      if (!estObjet(m) || typeof m.table !== 'string' || !estTableModule(m.table)) continue;
      const table = m.table;
      const utilisateur =
        typeof m.utilisateur === 'string' && m.utilisateur ? m.utilisateur : 'collab_wifi';
      const auteur = { identifiant: utilisateur, formation: false };
      const id = m.type === 'upsert' && estObjet(m.record) ? m.record.id : m.id;
      if (typeof id === 'string') this.changements.noter([{ table, id }]);
      if (m.type === 'upsert' && estObjet(m.record)) {
        if (lot?.table !== table || lot.auteur.identifiant !== utilisateur) await ecrireLot();
        lot ??= { table, auteur, fiches: [] };
        lot.fiches.push(m.record);
      } else if (m.type === 'delete' && typeof m.id === 'string' && m.id) {
        // Une suppression attend les upserts reçus avant elle.
        await ecrireLot();
        try {
          await this.source.supprimerFiches(table, [m.id], auteur);
          appliquees++;
        } catch {
          // Suppression refusée par la base : les autres modifications passent quand même.
        }
      }
    }
    await ecrireLot();
    return appliquees;
  }

  /**
   * Seuls le secret et le premier accès d'un compte existant viennent de l'hôte : son rôle et
   * son activation restent ceux du poste principal, qu'une copie en retard ne peut défaire.
   */
  private async reprendreComptes(comptesMaj: unknown): Promise<number> {
    if (!Array.isArray(comptesMaj) || comptesMaj.length === 0) return 0;
    const locaux = new Map((await this.source.lireComptes()).map((c) => [c.id, c]));
    let repris = 0;
    for (const recu of comptesMaj) {
      if (!estObjet(recu) || typeof recu.id !== 'string') continue;
      const local = locaux.get(recu.id);
      if (!local) continue;
      const maj: Compte = { ...local };
      for (const champ of CHAMPS_PERSONNALISES) {
        if (recu[champ] !== undefined)
          (maj as unknown as Record<string, unknown>)[champ] = recu[champ];
      }
      if (JSON.stringify(maj) === JSON.stringify(local)) continue;
      await this.source.enregistrerCompte(maj);
      repris++;
    }
    return repris;
  }

  /**
   * Remet à l'hôte ce qui a changé depuis le dernier envoi : les changements sont saisis au
   * début, ceux qui arrivent pendant l'envoi restent pour le suivant.
   */
  async pousser(): Promise<void> {
    if (!this.etat.actif || !this.changements.aEnvoyer()) return;
    const changements = this.prendreChangements();
    try {
      const snapshotJson = changements.complet
        ? await construireSnapshot(this.source)
        : await construireSnapshotReduit(this.source, changements.fiches);
      await this.hote.appeler('maj_snapshot_wifi', { snapshotJson });
    } catch (e) {
      // Un envoi en échec a pu être appliqué en partie ou pas du tout : seule une copie
      // complète remet l'hôte d'aplomb.
      this.changements.exigerCopieComplete();
      throw e;
    }
  }

  private prendreChangements(): ChangementsPartage {
    const pris = this.changements;
    this.changements = new ChangementsPartage(false);
    return pris;
  }

  async revoquerAppareil(token: string, libelle: string, auteur: string): Promise<string | null> {
    try {
      await this.hote.appeler('revoquer_session_wifi', { token });
    } catch {
      return null;
    }
    await this.source.journaliser(auteur, 'REVOCATION_APPAREIL_WIFI', libelle, token.slice(0, 10));
    this.etat = { ...this.etat, sessions: this.etat.sessions.filter((s) => s.token !== token) };
    this.publier('etat');
    return `Appareil « ${libelle} » déconnecté et révoqué immédiatement.`;
  }
}
