/** En-tête de l'application : navigation à gauche, thème, paramètres et cadenas à droite. */
import { useLayoutEffect, useRef } from 'preact/hooks';
import { infosApplication } from '../noyau/infosApplication';
import { ajusterTitre } from './ajustementTitre';
import { useCoquille } from '../coquille/contexteCoquille';
import { Icone } from '../commun/Icone';
import { MarqueEditeur } from '../commun/MarqueEditeur';
import { demanderRetour } from '../coquille/useNavigation';

export function EnTete({
  barreRepliee,
  basculerBarre,
}: {
  barreRepliee: boolean;
  basculerBarre: () => void;
}) {
  const { compte, navigation, gabarit, theme, basculerTheme, verrouiller, secondaire } =
    useCoquille();
  const { etat } = navigation;
  const titre = useRef<HTMLHeadingElement>(null);
  const telephone = gabarit === 'telephone';

  useLayoutEffect(() => {
    const element = titre.current;
    if (!element) return;
    ajusterTitre(element, telephone);
    if (!telephone) return;
    const surTaille = () => ajusterTitre(element, true);
    window.addEventListener('resize', surTaille);
    return () => window.removeEventListener('resize', surTaille);
  }, [telephone]);

  return (
    <header class="entete">
      <div class="entete-gauche">
        {gabarit === 'tablette' && etat.ecran !== 'accueil' && (
          <button
            type="button"
            class="tandik-btn discret icone-seule"
            data-testid="btn-retour-header"
            aria-label="Retour"
            title="Retour"
            onClick={demanderRetour}
          >
            <Icone nom="chevron-gauche" />
          </button>
        )}
        {gabarit === 'bureau' ? (
          <button
            type="button"
            class="tandik-btn discret icone-seule"
            aria-label={barreRepliee ? 'Afficher menu' : 'Masquer menu'}
            title={barreRepliee ? 'Afficher menu' : 'Masquer menu'}
            aria-expanded={!barreRepliee}
            onClick={basculerBarre}
          >
            <Icone nom="menu" />
          </button>
        ) : (
          <button
            type="button"
            class={`tandik-btn discret${telephone ? ' icone-seule' : ''}`}
            data-testid="bouton-menu-mobile"
            aria-label="Menu principal"
            aria-expanded={etat.menuModulesOuvert}
            onClick={navigation.basculerMenuModules}
          >
            <Icone nom="menu" />
            {gabarit === 'tablette' && <span>Modules</span>}
          </button>
        )}
        <img
          class="entete-logo"
          src="./medias/logos/logo.svg"
          alt={infosApplication.nom}
          data-testid="logo-app-hdr"
          width={36}
          height={36}
        />
        {gabarit === 'bureau' && (
          <MarqueEditeur classe="entete-marque" surFondSombre={theme === 'sombre'} />
        )}
        <h1 class="entete-titre" ref={titre} data-testid="titre-app-header">
          {infosApplication.nom}
        </h1>
      </div>
      <div class="entete-droite">
        {!telephone && (
          <button
            type="button"
            class="tandik-btn discret icone-seule"
            data-testid="bouton-theme"
            aria-label="Changer de thème"
            title="Changer de thème"
            onClick={basculerTheme}
          >
            <Icone nom={theme === 'clair' ? 'mode-sombre' : 'mode-clair'} />
          </button>
        )}
        {navigation.peutOuvrir('parametres') && (
          <button
            type="button"
            class="tandik-btn discret icone-seule"
            data-testid="bouton-parametres"
            aria-label="Paramètres"
            title="Paramètres"
            onClick={() => navigation.allerEcran('parametres')}
          >
            <Icone nom="parametres" />
          </button>
        )}
        <button
          type="button"
          class="tandik-btn discret icone-seule"
          data-testid="bouton-verrouiller"
          aria-label={secondaire ? 'Déconnecter la session Wi-Fi' : 'Verrouiller la session'}
          title={
            secondaire
              ? `Déconnexion (${compte.identifiant})`
              : `Verrouiller (${compte.identifiant})`
          }
          onClick={verrouiller}
        >
          <Icone nom="cadenas" />
        </button>
      </div>
    </header>
  );
}
