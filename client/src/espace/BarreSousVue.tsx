/** Barre du téléphone au-dessus d'une fiche ou d'un formulaire : Retour, titre, Annuler ou Fermer. */
export function BarreSousVue({
  titre,
  fermerTexte,
  quitter,
}: {
  titre: string;
  fermerTexte: string;
  quitter: () => void;
}) {
  return (
    <div class="barre-sous-vue" data-testid="barre-contextuelle-module">
      <button
        type="button"
        class="tandik-btn discret"
        data-testid="btn-retour-vue-module"
        onClick={quitter}
      >
        Retour
      </button>
      <strong class="barre-sous-vue-titre">{titre}</strong>
      <button
        type="button"
        class="tandik-btn discret"
        data-testid="btn-fermer-vue-module"
        onClick={quitter}
      >
        {fermerTexte}
      </button>
    </div>
  );
}
