/** Demande de confirmation avant de quitter un formulaire modifié ; Échap reste sur le formulaire. */
import { Modale } from '../commun/Modale';

export function ModaleProtectionNavigation({
  continuer,
  quitter,
}: {
  continuer: () => void;
  quitter: () => void;
}) {
  return (
    <Modale
      libelle="Quitter le formulaire en cours"
      testId="modal-protection-nav"
      fermer={continuer}
    >
      <h2 class="modale-titre">Modifications non enregistrées</h2>
      <p>
        Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur
        ce formulaire ou quitter sans enregistrer ?
      </p>
      <div class="modale-actions">
        <button type="button" class="tandik-btn primaire" onClick={continuer}>
          Continuer la saisie
        </button>
        <button type="button" class="tandik-btn destructif" onClick={quitter}>
          Quitter sans enregistrer
        </button>
      </div>
    </Modale>
  );
}
