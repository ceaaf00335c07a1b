/**
 * Saisie interrompue par un verrouillage : le verrouillage démonte l'espace, la saisie en cours est
 * gardée, puis rouverte au déverrouillage par le même compte, toujours à enregistrer.
 */
import { useEffect, type Dispatch } from 'preact/hooks';
import { lireEtatAcces } from '../acces/session';
import type { ActionEspace, EtatEspace } from './etatEspace';
import { oublierSaisie, retenirSaisie, saisieDuCompte } from './saisieInterrompue';

const MESSAGE_SAISIE_REPRISE =
  'Saisie reprise après le verrouillage : elle n’est pas encore enregistrée.';

export function useRepriseSaisie(
  compteId: string,
  moduleId: string,
  modeFormation: boolean,
  /** État de l'espace au moment où il est démonté ; fonction stable. */
  etatCourant: () => EtatEspace,
  envoyer: Dispatch<ActionEspace>,
): void {
  useEffect(() => {
    const reprise = saisieDuCompte(compteId);
    if (reprise && reprise.moduleId === moduleId && reprise.formation === modeFormation) {
      oublierSaisie();
      envoyer({
        type: 'ouvrirFormulaire',
        valeurs: reprise.valeurs,
        editionId: reprise.editionId,
        versionBase: reprise.versionBase,
        modifie: true,
      });
      envoyer({ type: 'message', message: MESSAGE_SAISIE_REPRISE });
    }
    return () => {
      const e = etatCourant();
      if (lireEtatAcces().verrouille && e.sousVue === 'formulaire' && e.modifie)
        retenirSaisie({
          compteId,
          moduleId,
          formation: modeFormation,
          editionId: e.editionId,
          versionBase: e.versionBase,
          valeurs: e.valeurs,
        });
    };
  }, [compteId, moduleId, modeFormation, etatCourant, envoyer]);
}
