/** Actions d'une ligne du tableau téléphone, en feuille modale. */
import { Modale } from '../commun/Modale';

export function FeuilleActionsLigne({
  moduleId,
  libelle,
  fermer,
  ouvrir,
  modifier,
  apercu,
  imprimer,
  supprimer,
}: {
  moduleId: string;
  libelle: string;
  fermer: () => void;
  ouvrir: () => void;
  modifier?: () => void;
  apercu: () => void;
  imprimer: () => void;
  supprimer?: () => void;
}) {
  return (
    <Modale
      libelle={`Actions — ${libelle}`}
      testId={`menu-actions-ligne-${moduleId}`}
      classe="feuille-actions"
      fermer={fermer}
      fermerDehors
    >
      <div class="feuille-barre">
        <button
          type="button"
          class="tandik-btn discret"
          data-testid="btn-retour-actions-ligne"
          onClick={fermer}
        >
          Retour
        </button>
        <strong class="feuille-titre">{libelle}</strong>
        <button
          type="button"
          class="tandik-btn discret"
          data-testid="btn-fermer-actions-ligne"
          onClick={fermer}
        >
          Fermer
        </button>
      </div>
      <div class="feuille-liste">
        <button
          type="button"
          class="tandik-btn"
          data-testid={`action-ouvrir-${moduleId}`}
          onClick={ouvrir}
        >
          Ouvrir la fiche détaillée
        </button>
        {modifier && (
          <button
            type="button"
            class="tandik-btn"
            data-testid={`modifier-ligne-${moduleId}`}
            onClick={modifier}
          >
            Modifier l'enregistrement
          </button>
        )}
        <button
          type="button"
          class="tandik-btn"
          data-testid={`action-pdf-ligne-${moduleId}`}
          onClick={apercu}
        >
          Consulter / PDF A4 interne
        </button>
        <button type="button" class="tandik-btn" onClick={imprimer}>
          Imprimer A4
        </button>
        {supprimer && (
          <button type="button" class="tandik-btn destructif" onClick={supprimer}>
            Supprimer
          </button>
        )}
      </div>
    </Modale>
  );
}
