/** Confirmation d'une suppression définitive. */
import type { ComponentChildren } from 'preact';
import { Modale } from '../commun/Modale';

export function ModaleSuppression({
  libelle,
  annuler,
  confirmer,
  enCours,
  children,
}: {
  libelle: string;
  annuler: () => void;
  confirmer: () => void;
  /** Suppression lancée : un second clic ne la relance pas. */
  enCours: boolean;
  /** Détail de ce qui part, sous la question. */
  children?: ComponentChildren;
}) {
  return (
    <Modale
      libelle="Confirmer la suppression"
      testId="modal-suppression"
      fermer={enCours ? undefined : annuler}
    >
      <h2 class="modale-titre">Confirmer la suppression</h2>
      <p>
        Voulez-vous supprimer définitivement <strong>{libelle}</strong> ? Cette opération est
        enregistrée dans le journal d'audit SHA-256.
      </p>
      {children}
      <div class="modale-actions">
        <button type="button" class="tandik-btn" onClick={annuler}>
          Annuler
        </button>
        <button
          type="button"
          class="tandik-btn destructif"
          data-testid="confirmer-suppression"
          disabled={enCours}
          onClick={confirmer}
        >
          Confirmer la suppression
        </button>
      </div>
    </Modale>
  );
}
