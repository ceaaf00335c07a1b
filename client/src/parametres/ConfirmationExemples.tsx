/** Confirmation de « Effacer les exemples » : combien de fiches partent, de quels modules. */
import { Modale } from '../espace/Modale';
import type { ExemplesDuModule } from './exemplesAEffacer';

export function ConfirmationExemples({
  exemples,
  annuler,
  confirmer,
  enCours,
}: {
  exemples: readonly ExemplesDuModule[];
  annuler: () => void;
  confirmer: () => void;
  enCours: boolean;
}) {
  const total = exemples.reduce((somme, e) => somme + e.nombre, 0);
  return (
    <Modale libelle="Effacer les exemples" testId="modal-effacer-exemples">
      <h2 class="modale-titre">Effacer les exemples ?</h2>
      <p>{`${total} fiche(s) d'exemple seront supprimées définitivement :`}</p>
      <ul class="liste-exemples-effaces">
        {exemples.map((e) => (
          <li key={e.module}>{`${e.module} : ${e.nombre} fiche(s)`}</li>
        ))}
      </ul>
      <p class="texte-secondaire">
        Vos fiches réelles et les exemples que vous avez modifiés sont préservés.
      </p>
      <div class="modale-actions">
        <button type="button" class="tandik-btn" onClick={annuler}>
          Annuler
        </button>
        <button
          type="button"
          class="tandik-btn destructif"
          data-testid="confirmer-effacer-exemples"
          disabled={enCours}
          onClick={confirmer}
        >
          {`Effacer ${total} exemple(s)`}
        </button>
      </div>
    </Modale>
  );
}
