/**
 * Données d'un appareil secondaire : les listes viennent de la copie reçue de l'appareil maître,
 * les écritures partent vers lui. Le mode formation travaille sur la base propre du navigateur et
 * n'envoie rien. Ce qui n'appartient qu'à l'appareil maître (équipe, journal, paramètres,
 * sauvegardes, exemples) est refusé.
 */
import { catalogueModules, definitionDeTable } from '../noyau/catalogueModules';
import { ficheEnDouble, indexerCles, messageCleEnDouble } from '../noyau/clesUniques';
import type { Fiche } from '../noyau/fiche';
import { instantIso, nouvelIdentifiant } from '../noyau/identifiants';
import type { ClientSecondaire } from './clientSecondaire';
import type { SourceDonnees } from '../donnees/sourceDonnees';

export const MESSAGE_RESERVE_MAITRE = "Cette action n'est possible que sur le poste principal.";
const MESSAGE_CONFLIT_ESPACE =
  'Conflit détecté : choisissez la version dans la fenêtre de résolution.';
const MESSAGE_HORS_LIGNE_ESPACE =
  'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.';
const MESSAGE_REFUS_ENREGISTREMENT = 'Enregistrement refusé par le poste principal.';
const MESSAGE_REFUS_SUPPRESSION = 'Suppression refusée par le poste principal.';

const refuser = (): Promise<never> => Promise.reject(new Error(MESSAGE_RESERVE_MAITRE));

const plusRecenteDabord = (a: Fiche, b: Fiche) =>
  String(b.modifie_le ?? '').localeCompare(String(a.modifie_le ?? ''));

export function sourceDistante(client: ClientSecondaire, locale: SourceDonnees): SourceDonnees {
  const fichesReelles = (table: string) =>
    (client.tables[table] ?? []).filter((f) => f.est_formation !== true);

  const distante: SourceDonnees = {
    async lireFiches(table, formation) {
      if (formation) return locale.lireFiches(table, true);
      return fichesReelles(table).sort(plusRecenteDabord);
    },
    async lirePremieresFiches(table, formation, nombre) {
      if (formation) return locale.lirePremieresFiches(table, true, nombre);
      return fichesReelles(table).sort(plusRecenteDabord).slice(0, Math.max(nombre, 0));
    },

    async enregistrerFiche(table, valeurs, auteur, versionBase) {
      if (auteur.formation) return locale.enregistrerFiche(table, valeurs, auteur, versionBase);
      const id = typeof valeurs.id === 'string' && valeurs.id ? valeurs.id : nouvelIdentifiant();
      const existante = fichesReelles(table).find((f) => f.id === id);
      // Refus dit tout de suite, hors ligne compris ; l'appareil maître tient la même règle.
      const definition = definitionDeTable(table);
      const autre = ficheEnDouble(
        definition,
        indexerCles(definition, fichesReelles(table)),
        { ...valeurs, id },
        existante?.[definition.champCle],
      );
      if (autre) return { ok: false, message: messageCleEnDouble(definition, autre) };
      const maintenant = instantIso();
      const record: Fiche = {
        ...valeurs,
        id,
        op_uuid:
          typeof valeurs.op_uuid === 'string' && valeurs.op_uuid
            ? valeurs.op_uuid
            : nouvelIdentifiant(),
        version_enregistrement: (versionBase ?? 0) + 1,
        cree_le: existante?.cree_le ?? maintenant,
        modifie_le: maintenant,
        est_formation: false,
      };
      const issue = await client.envoyerMutation(
        versionBase === undefined
          ? { type: 'upsert', table, record }
          : { type: 'upsert', table, record, base_version: versionBase },
      );
      if (issue.ok) {
        return {
          ok: true,
          fiche: issue.record ?? record,
          message: issue.horsLigne ? issue.message || MESSAGE_HORS_LIGNE_ESPACE : undefined,
        };
      }
      if (issue.conflit) {
        return { ok: false, conflit: true, message: issue.message || MESSAGE_CONFLIT_ESPACE };
      }
      return { ok: false, message: issue.message || MESSAGE_REFUS_ENREGISTREMENT };
    },

    // Chaque fiche part seule vers l'appareil maître : le lot ne peut y être tout ou rien.
    async enregistrerLot(table, lot, auteur, versionsBase) {
      if (auteur.formation) return locale.enregistrerLot(table, lot, auteur, versionsBase);
      const resultats = [];
      for (const [i, valeurs] of lot.entries())
        resultats.push(await distante.enregistrerFiche(table, valeurs, auteur, versionsBase?.[i]));
      return resultats;
    },

    async supprimerFiches(table, ids, auteur) {
      if (auteur.formation) return locale.supprimerFiches(table, ids, auteur);
      // Un id absent de la copie (file comprise) est déjà supprimé : rien à envoyer.
      const connus = new Set(fichesReelles(table).map((f) => f.id));
      let nombre = 0;
      for (const id of ids.filter((i) => connus.has(i))) {
        const issue = await client.envoyerMutation({ type: 'delete', table, id });
        if (!issue.ok) {
          return { ok: false, nombre, message: issue.message || MESSAGE_REFUS_SUPPRESSION };
        }
        nombre += 1;
      }
      return { ok: true, nombre };
    },

    async compterFiches() {
      return Object.fromEntries(catalogueModules.map((m) => [m.id, fichesReelles(m.table).length]));
    },

    async lireToutesLesTables() {
      return Object.fromEntries(catalogueModules.map((m) => [m.table, fichesReelles(m.table)]));
    },
    lireTombstones: async () => [...client.tombstones],
    lireStructure: async () => client.structure,
    lireComptes: async () => (client.compte ? [client.compte] : []),

    // Les exercices de formation restent sur cet appareil, comme leurs fiches.
    lireResultatsFormation: () => locale.lireResultatsFormation(),
    enregistrerResultatFormation: (resultat) => locale.enregistrerResultatFormation(resultat),
    // Seul le compte ouvert est connu ici : les résultats d'autres noms restent en place.
    rattacherResultatsFormation: (comptes) => locale.rattacherResultatsFormation(comptes),

    chargerExemples: refuser,
    effacerExemples: refuser,
    restaurerSauvegarde: refuser,
    ecrireFusion: refuser,
    initialiserProprietaire: refuser,
    enregistrerCompte: refuser,
    lireInvitations: refuser,
    ecrireInvitations: refuser,
    enregistrerActeEquipe: refuser,
    journaliser: refuser,
    enregistrerStructure: refuser,
    lireJournal: refuser,
    verifierJournal: refuser,
  };
  return distante;
}
