/** Barre de navigation du bas, sur téléphone : trois modules et le menu « Plus ». */
import { catalogueModules } from '../noyau/catalogueModules';
import { useCoquille } from '../coquille/contexteCoquille';
import { Icone } from '../commun/Icone';

export function BarreInferieure() {
  const { navigation } = useCoquille();
  const { etat } = navigation;
  return (
    <nav class="barre-bas" data-testid="barre-navigation-bas" aria-label="Navigation mobile">
      {catalogueModules.slice(0, 3).map((m) => (
        <button
          key={m.id}
          type="button"
          class="barre-bas-cellule"
          data-testid={`bas-${m.id}`}
          aria-current={etat.ecran === 'module' && etat.moduleId === m.id ? 'page' : undefined}
          onClick={() => navigation.ouvrirModule(m.id)}
        >
          <Icone nom={m.icone} />
          <span>{m.nomCourt}</span>
        </button>
      ))}
      <button
        type="button"
        class="barre-bas-cellule"
        data-testid="btn-nav-plus"
        aria-expanded={etat.menuPlusOuvert}
        onClick={navigation.basculerMenuPlus}
      >
        <Icone nom="bouton-plus" />
        <span>Plus</span>
      </button>
    </nav>
  );
}
