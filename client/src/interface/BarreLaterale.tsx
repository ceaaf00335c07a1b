/** Barre latérale : étroite (icône sur libellé court) en tablette, large et repliable en bureau. */
import { catalogueModules } from '../noyau/catalogueModules';
import { useCoquille } from '../coquille/contexteCoquille';
import { entreesBarreLaterale } from './entreesOutils';
import { Icone } from '../commun/Icone';

export function BarreLaterale() {
  const { droits, navigation, gabarit } = useCoquille();
  const { etat } = navigation;
  const large = gabarit === 'bureau';
  const actif = (vrai: boolean) => (vrai ? { 'aria-current': 'page' as const } : {});

  return (
    <nav class={`barre-laterale ${large ? 'large' : 'etroite'}`} aria-label="Navigation principale">
      <button
        type="button"
        class="barre-entree"
        data-testid="nav-accueil"
        {...actif(etat.ecran === 'accueil')}
        onClick={() => navigation.allerEcran('accueil', true)}
      >
        <Icone nom="accueil" />
        <span>Accueil</span>
      </button>
      <div class="barre-separateur" role="presentation" />
      {catalogueModules.map((m) => (
        <button
          key={m.id}
          type="button"
          class="barre-entree"
          data-testid={`nav-${m.id}`}
          title={m.nom}
          {...actif(etat.ecran === 'module' && etat.moduleId === m.id)}
          onClick={() => navigation.ouvrirModule(m.id)}
        >
          <Icone nom={m.icone} />
          <span>{large ? m.nom : m.nomCourt}</span>
        </button>
      ))}
      <div class="barre-separateur" role="presentation" />
      {entreesBarreLaterale(droits).map((e) => (
        <button
          key={e.ecran}
          type="button"
          class="barre-entree"
          data-testid={`nav-${e.ecran}`}
          {...actif(etat.ecran === e.ecran)}
          onClick={() => navigation.allerEcran(e.ecran)}
        >
          <Icone nom={e.icone} />
          <span>{e.barre}</span>
        </button>
      ))}
    </nav>
  );
}
