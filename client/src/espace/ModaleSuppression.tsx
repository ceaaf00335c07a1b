/** Confirmation d'une suppression définitive. */
import type { ComponentChildren } from 'preact';
import { Modale } from '../commun/Modale';

export function ModaleSuppression({
  libelle,
  annuler,
  confirmer,
  enCours,
  liees = [],
  comptageEnCours = false,
  children,
}: {
  libelle: string;
  annuler: () => void;
  confirmer: () => void;
  /** Suppression lancée : un second clic ne la relance pas. */
  enCours: boolean;
  /** Fiches qui resteraient liées, une ligne par fiche supprimée. */
  liees?: readonly string[];
  /** Les fiches liées se comptent encore : confirmer attend de les avoir montrées. */
  comptageEnCours?: boolean;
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
      {comptageEnCours ? (
        <p role="status" aria-busy="true">
          Recherche des fiches liées…
        </p>
      ) : (
        liees.length > 0 && (
          <div class="fiches-liees" role="alert" data-testid="fiches-liees">
            {liees.map((ligne) => (
              <p key={ligne}>{ligne}</p>
            ))}
          </div>
        )
      )}
      {children}
      <div class="modale-actions">
        <button type="button" class="tandik-btn" onClick={annuler}>
          Annuler
        </button>
        <button
          type="button"
          class="tandik-btn destructif"
          data-testid="confirmer-suppression"
          disabled={enCours || comptageEnCours}
          onClick={confirmer}
        >
          Confirmer la suppression
        </button>
      </div>
    </Modale>
  );
}
