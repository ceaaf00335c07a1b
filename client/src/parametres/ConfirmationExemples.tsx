/** Confirmation de « Effacer les exemples » : combien de fiches partent, de quels modules. */
import { ModaleSuppression } from '../espace/ModaleSuppression';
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
    <ModaleSuppression
      libelle={`${total} fiche(s) d'exemple`}
      annuler={annuler}
      confirmer={confirmer}
      enCours={enCours}
    >
      <ul>
        {exemples.map((e) => (
          <li key={e.module}>{`${e.module} : ${e.nombre} fiche(s)`}</li>
        ))}
      </ul>
      <p class="texte-secondaire">
        Vos fiches réelles et les exemples que vous avez modifiés sont préservés.
      </p>
    </ModaleSuppression>
  );
}
