/** Barre contextuelle des écrans secondaires sur téléphone : Retour, titre, Accueil. */
import { useCoquille } from '../coquille/contexteCoquille';
import { Icone } from '../commun/Icone';
import { tableEcrans } from '../coquille/tableEcrans';
import { demanderRetour } from '../coquille/useNavigation';

export function BarreContextuelle() {
  const { navigation } = useCoquille();
  const definition = tableEcrans[navigation.etat.ecran];
  return (
    <div class="barre-contextuelle" data-testid="barre-contextuelle-ecran">
      <button
        type="button"
        class="tandik-btn discret"
        data-testid="btn-retour-contextuel"
        onClick={demanderRetour}
      >
        <Icone nom="chevron-gauche" />
        <span>Retour</span>
      </button>
      <h2 class="barre-contextuelle-titre">{definition.titreDefaut}</h2>
      {definition.afficherBoutonAccueil ? (
        <button
          type="button"
          class="tandik-btn discret"
          data-testid="btn-accueil-contextuel"
          onClick={() => navigation.allerEcran('accueil', true)}
        >
          <Icone nom="accueil" />
          <span>Accueil</span>
        </button>
      ) : (
        <span class="barre-contextuelle-vide" />
      )}
    </div>
  );
}
