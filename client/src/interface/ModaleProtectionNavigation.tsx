/** Demande de confirmation avant de quitter un formulaire modifié. */
import { useEffect, useRef } from 'preact/hooks';

export function ModaleProtectionNavigation({
  continuer,
  quitter,
}: {
  continuer: () => void;
  quitter: () => void;
}) {
  const premier = useRef<HTMLButtonElement>(null);
  useEffect(() => premier.current?.focus(), []);
  return (
    <div class="modale-fond">
      <div
        class="modale tandik-card"
        role="dialog"
        aria-modal="true"
        aria-label="Quitter le formulaire en cours"
        data-testid="modal-protection-nav"
      >
        <h2 class="modale-titre">Modifications non enregistrées</h2>
        <p>
          Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur
          ce formulaire ou quitter sans enregistrer ?
        </p>
        <div class="modale-actions">
          <button type="button" class="tandik-btn primaire" ref={premier} onClick={continuer}>
            Continuer la saisie
          </button>
          <button type="button" class="tandik-btn destructif" onClick={quitter}>
            Quitter sans enregistrer
          </button>
        </div>
      </div>
    </div>
  );
}
