/** Sortie d'un formulaire modifié : continuer, abandonner ou enregistrer avant de quitter. */
import { Modale } from '../commun/Modale';

export function ModaleSaisie({
  continuer,
  abandonner,
  enregistrer,
  enCours,
}: {
  continuer: () => void;
  abandonner: () => void;
  enregistrer: () => void;
  /** Écriture lancée : un second clic ne la relance pas. */
  enCours: boolean;
}) {
  return (
    <Modale
      libelle="Modifications non enregistrées"
      testId="modal-protection-saisie"
      fermer={enCours ? undefined : continuer}
    >
      <h2 class="modale-titre">Modifications non enregistrées</h2>
      <p>
        Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter
        ou abandonner vos modifications ?
      </p>
      <div class="modale-actions">
        <button
          type="button"
          class="tandik-btn"
          data-testid="btn-continuer-saisie"
          onClick={continuer}
        >
          Continuer la saisie
        </button>
        <button
          type="button"
          class="tandik-btn destructif"
          data-testid="btn-abandonner-saisie"
          onClick={abandonner}
        >
          Abandonner
        </button>
        <button
          type="button"
          class="tandik-btn primaire"
          data-testid="btn-enregistrer-quitter"
          disabled={enCours}
          onClick={enregistrer}
        >
          Enregistrer
        </button>
      </div>
    </Modale>
  );
}
