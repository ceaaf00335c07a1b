/**
 * Écritures de l'espace d'un module : enregistrement du formulaire et suppression confirmée,
 * chacune une seule fois à la fois, refusées d'emblée quand le rôle ne les permet pas.
 */
import type { Dispatch } from 'preact/hooks';
import type { DroitsRole } from '../acces/roles';
import { texteErreur } from '../commun/texteErreur';
import { useEcritureUnique } from '../commun/useEcritureUnique';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import type { DefinitionModule } from '../noyau/definitions';
import { calculerChamps } from '../noyau/servicesDefinition';
import { effacerBrouillon } from './brouillon';
import { lignesFichesLiees, modulesLies } from './fichesLiees';
import type { ActionEspace, EtatEspace } from './etatEspace';
import { verifierFiche } from './verificationFiche';

const MESSAGE_ECRITURE_REFUSEE = 'Enregistrement non appliqué.';

export interface EcrituresFiche {
  ecritureEnCours: boolean;
  enregistrer: () => Promise<void>;
  demanderSuppression: (ids: string[], libelle: string) => void;
  confirmerSuppression: () => Promise<void>;
}

export interface ContexteEcritures {
  definition: DefinitionModule;
  droits: DroitsRole;
  modeFormation: boolean;
  source: FichesDuMode;
  etat: EtatEspace;
  envoyer: Dispatch<ActionEspace>;
  /** Relit la liste après une écriture réussie. */
  charger: () => Promise<void>;
  donneesModifiees: () => void;
}

export function useEcrituresFiche({
  definition,
  droits,
  modeFormation,
  source,
  etat,
  envoyer,
  charger,
  donneesModifiees,
}: ContexteEcritures): EcrituresFiche {
  const [ecritureEnCours, ecrireUneFois] = useEcritureUnique();
  const { editionId, valeurs } = etat;

  const enregistrerFiche = async () => {
    if (!droits.peutEcrire) {
      envoyer({
        type: 'message',
        message: 'Rôle Lecteur : enregistrement refusé (lecture seule).',
      });
      return;
    }
    const calculees = calculerChamps(definition, valeurs);
    const defauts = verifierFiche(definition, calculees);
    if (Object.keys(defauts).length > 0) {
      envoyer({ type: 'saisieInvalide', erreurs: defauts });
      return;
    }
    const donnees: Record<string, unknown> = { ...calculees, est_exemple: false };
    if (editionId) donnees.id = editionId;
    envoyer({ type: 'enregistrement', enCours: true });
    try {
      const resultat = await source.enregistrer(
        definition.table,
        donnees,
        editionId ? etat.versionBase : undefined,
      );
      if (!resultat.ok) {
        envoyer({
          type: 'ecritureRefusee',
          message: resultat.message || MESSAGE_ECRITURE_REFUSEE,
          conflit: resultat.conflit === true,
        });
        return;
      }
      if (!editionId) effacerBrouillon(definition.id, modeFormation);
      envoyer({
        type: 'enregistre',
        message:
          resultat.message ||
          (editionId ? 'Modifications enregistrées.' : 'Enregistrement créé avec succès.'),
        fiche: resultat.fiche,
      });
      await charger();
      donneesModifiees();
      envoyer({ type: 'afficherListe' });
    } catch (e) {
      envoyer({
        type: 'ecritureImpossible',
        message: `Enregistrement impossible : ${texteErreur(e)}`,
      });
    } finally {
      envoyer({ type: 'enregistrement', enCours: false });
    }
  };

  const demanderSuppression = (ids: string[], libelle: string) => {
    if (!droits.peutSupprimer) {
      envoyer({ type: 'actionsLigne', fiche: null });
      envoyer({
        type: 'message',
        message: "Votre rôle ne permet pas la suppression d'enregistrements.",
      });
      return;
    }
    const lies = modulesLies(definition);
    if (lies.length === 0) {
      envoyer({ type: 'demanderSuppression', suppression: { ids, libelle, liees: [] } });
      return;
    }
    // La boîte s'ouvre tout de suite ; la confirmation attend les comptes.
    envoyer({ type: 'demanderSuppression', suppression: { ids, libelle } });
    void Promise.all(lies.map((m) => source.lire(m.table).catch(() => []))).then((tables) => {
      const tablesLiees = Object.fromEntries(lies.map((m, i) => [m.table, tables[i]]));
      const lignes = lignesFichesLiees(definition, etat.fiches, ids, tablesLiees);
      envoyer({ type: 'fichesLiees', ids, lignes });
    });
  };

  const supprimerConfirmees = async () => {
    if (!etat.suppression || !droits.peutSupprimer) return;
    const { ids } = etat.suppression;
    try {
      const resultat = await source.supprimer(definition.table, ids);
      envoyer({ type: 'fermerSuppression' });
      if (!resultat.ok) {
        envoyer({
          type: 'message',
          message: resultat.message || 'Suppression refusée par le poste principal.',
        });
        return;
      }
      envoyer({
        type: 'supprime',
        ids,
        message: `${resultat.nombre} élément(s) supprimé(s) définitivement.`,
      });
      await charger();
      donneesModifiees();
    } catch (e) {
      envoyer({ type: 'fermerSuppression' });
      envoyer({ type: 'message', message: `Suppression impossible : ${texteErreur(e)}` });
    }
  };

  return {
    ecritureEnCours,
    enregistrer: () => ecrireUneFois(enregistrerFiche),
    demanderSuppression,
    confirmerSuppression: () => ecrireUneFois(supprimerConfirmees),
  };
}
