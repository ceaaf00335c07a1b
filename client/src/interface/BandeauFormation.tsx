/** Rappel permanent que les saisies vont dans les données d'entraînement. */
export function BandeauFormation({ quitter }: { quitter: () => void }) {
  return (
    <div class="bandeau-formation" role="status">
      <span>Mode formation — Données fictives isolées</span>
      <button type="button" class="tandik-btn" onClick={quitter}>
        Revenir au mode opérationnel
      </button>
    </div>
  );
}
