/** Données du poste principal : la base IndexedDB locale et les opérations du noyau. */
import { texteErreur } from '../commun/texteErreur';
import type { ActeEquipe } from '../noyau/acteEquipe';
import type { Compte } from '../noyau/compte';
import { CLE_INVITATIONS, listeInvitations } from '../noyau/invitationStockee';
import type { Fiche } from '../noyau/fiche';
import { CLE_RATTACHEMENT_FORMATION, rattacherAuxComptes } from '../noyau/rattachementResultats';
import type { ResultatFormation } from '../noyau/resultatFormation';
import { dansTransaction, lireStore } from '../noyau/baseDeDonnees';
import { catalogueModules } from '../noyau/catalogueModules';
import { CleDejaAttribuee } from '../noyau/clesUniques';
import { effacerExemples, genererExemples } from '../noyau/exemples';
import {
  enregistrerFiche,
  lireFichesDuMode,
  lireFichesOperationnelles,
  lireToutesLesTables,
  supprimerFiches,
} from '../noyau/fiches';
import { dernieresEntreesJournal, ecrireJournal, STORES_ECRITURE_JOURNAL } from '../noyau/journal';
import { verifierJournal } from '../noyau/verificationJournal';
import {
  lireFichesDuModeParIdentifiants,
  lirePremieresFichesDuMode,
} from '../noyau/premieresFiches';
import { requete } from '../noyau/requetes';
import { enregistrerLot } from '../noyau/lotFiches';
import { restaurerSauvegarde } from '../noyau/restauration';
import { CLE_STRUCTURE, lireStructure, type Structure } from '../noyau/structure';
import { ecrireTombstonesDans, lireTombstones, lireTombstonesDans } from '../noyau/tombstones';
import { ecrireValeur, ecrireValeurDans, lireValeur, lireValeurDans } from '../noyau/valeursCle';
import { premieresRetenues } from './premieresRetenues';
import type { DecisionFusion, SourceDonnees } from './sourceDonnees';

async function initialiserProprietaire(compte: Compte, structure: Structure): Promise<void> {
  await dansTransaction(
    ['comptes', 'parametres', ...STORES_ECRITURE_JOURNAL],
    'readwrite',
    async (t) => {
      await requete(t.objectStore('comptes').put(compte));
      await ecrireValeurDans(t, 'parametres', CLE_STRUCTURE, structure);
      await ecrireJournal(
        compte.identifiant,
        'INITIALISATION',
        'appareil_maitre',
        structure.nomOrganisme,
        t,
      );
    },
  );
}

async function enregistrerStructure(structure: Structure, utilisateur: string): Promise<void> {
  await dansTransaction(['parametres', ...STORES_ECRITURE_JOURNAL], 'readwrite', async (t) => {
    await ecrireValeurDans(t, 'parametres', CLE_STRUCTURE, structure);
    await ecrireJournal(utilisateur, 'MAJ_PARAMETRES', 'structure', structure.nomOrganisme, t);
  });
}

async function enregistrerActeEquipe(acte: ActeEquipe): Promise<void> {
  await dansTransaction(['comptes', ...STORES_ECRITURE_JOURNAL], 'readwrite', async (t) => {
    if (acte.compte) await requete(t.objectStore('comptes').put(acte.compte));
    if (acte.invitations) {
      const stockees = listeInvitations(await lireValeurDans(t, 'meta', CLE_INVITATIONS));
      await ecrireValeurDans(t, 'meta', CLE_INVITATIONS, acte.invitations(stockees));
    }
    const { utilisateur, action, cible, details } = acte.journal;
    await ecrireJournal(utilisateur, action, cible, details, t);
  });
}

async function rattacherResultatsFormation(comptes: readonly Compte[]): Promise<void> {
  await dansTransaction(['formation', 'meta'], 'readwrite', async (t) => {
    if ((await lireValeurDans(t, 'meta', CLE_RATTACHEMENT_FORMATION)) === true) return;
    const store = t.objectStore('formation');
    const resultats = (await requete(store.getAll())) as ResultatFormation[];
    const { ecrits, retires } = rattacherAuxComptes(resultats, comptes);
    await Promise.all([
      ...retires.map((id) => requete(store.delete(id))),
      ...ecrits.map((resultat) => requete(store.put(resultat))),
      ecrireValeurDans(t, 'meta', CLE_RATTACHEMENT_FORMATION, true),
    ]);
  });
}

async function compterFiches(): Promise<Record<string, number>> {
  const comptages: Record<string, number> = {};
  for (const module of catalogueModules) {
    comptages[module.id] = (await lireFichesOperationnelles(module.table)).length;
  }
  return comptages;
}

async function ecrireFusion<R>(
  table: string,
  ids: readonly string[],
  decider: DecisionFusion<R>,
): Promise<R> {
  return dansTransaction([table, 'meta'], 'readwrite', async (t) => {
    const store = t.objectStore(table);
    const [lues, tombstones] = await Promise.all([
      Promise.all(ids.map((id) => requete<Fiche | undefined>(store.get(id)))),
      lireTombstonesDans(t),
    ]);
    const ecritures = decider(
      Object.fromEntries(lues.filter((f) => f !== undefined).map((f) => [f.id, f])),
      tombstones,
    );
    await Promise.all([
      ...ecritures.idsRetires.map((id) => requete(store.delete(id))),
      ...ecritures.fiches.map((fiche) => requete(store.put(fiche))),
      ...(ecritures.tombstones ? [ecrireTombstonesDans(t, ecritures.tombstones)] : []),
    ]);
    return ecritures.resultat;
  });
}

/** Premières lignes de la dernière liste complète encore présentes, sinon les plus récentes. */
async function lirePremieresFiches(
  table: string,
  formation: boolean,
  nombre: number,
): Promise<Fiche[]> {
  const ids = premieresRetenues(table, formation).slice(0, Math.max(nombre, 0));
  const retenues = await lireFichesDuModeParIdentifiants(table, formation, ids);
  return retenues.length ? retenues : lirePremieresFichesDuMode(table, formation, nombre);
}

export function sourceLocale(): SourceDonnees {
  return {
    lireFiches: lireFichesDuMode,
    lirePremieresFiches,
    async enregistrerFiche(table, valeurs, auteur) {
      try {
        const fiche = await enregistrerFiche(table, valeurs, auteur.identifiant, auteur.formation);
        return { ok: true, fiche };
      } catch (e) {
        // Un refus de la règle est une réponse, pas une panne : le formulaire reste ouvert.
        if (e instanceof CleDejaAttribuee) return { ok: false, message: e.message };
        throw e;
      }
    },
    async enregistrerLot(table, lot, auteur) {
      try {
        const fiches = await enregistrerLot(table, lot, auteur.identifiant, auteur.formation);
        return fiches.map((fiche) => ({ ok: true, fiche }));
      } catch (erreur) {
        // Tout ou rien : aucune donnée du lot n'a été écrite.
        const message =
          erreur instanceof CleDejaAttribuee
            ? erreur.message
            : `Lot refusé par la base : ${texteErreur(erreur)}`;
        return lot.map(() => ({ ok: false, message }));
      }
    },
    async supprimerFiches(table, ids, auteur) {
      return { ok: true, nombre: await supprimerFiches(table, ids, auteur.identifiant) };
    },
    compterFiches,
    chargerExemples: genererExemples,
    effacerExemples,
    lireToutesLesTables,
    restaurerSauvegarde,
    lireTombstones,
    ecrireFusion,
    async enregistrerCompte(compte) {
      await dansTransaction('comptes', 'readwrite', (t) =>
        requete(t.objectStore('comptes').put(compte)),
      );
    },
    lireInvitations: async () => listeInvitations(await lireValeur('meta', CLE_INVITATIONS)),
    ecrireInvitations: (liste) => ecrireValeur('meta', CLE_INVITATIONS, liste),
    enregistrerActeEquipe,
    async journaliser(utilisateur, action, cible, details) {
      await ecrireJournal(utilisateur, action, cible, details);
    },
    lireResultatsFormation: () => lireStore<ResultatFormation>('formation'),
    rattacherResultatsFormation,
    async enregistrerResultatFormation(resultat) {
      await dansTransaction('formation', 'readwrite', (t) =>
        requete(t.objectStore('formation').put(resultat)),
      );
    },
    lireComptes: () => lireStore<Compte>('comptes'),
    initialiserProprietaire,
    lireStructure,
    enregistrerStructure,
    lireJournal: dernieresEntreesJournal,
    verifierJournal,
  };
}
