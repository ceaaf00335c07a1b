/** Cadre de l'application ouverte : bandeaux, en-tête, barre latérale, écran courant, barres et menus. */
import { useState } from 'preact/hooks';
import { EcranFormation } from '../formation/EcranFormation';
import { BandeauFormation } from './BandeauFormation';
import { BarreContextuelle } from './BarreContextuelle';
import { BarreInferieure } from './BarreInferieure';
import { BarreLaterale } from './BarreLaterale';
import { useCoquille } from './contexteCoquille';
import { EcranEquipe } from '../equipe/EcranEquipe';
import { EcranAide } from './EcranAide';
import { EcranAPropos } from './EcranAPropos';
import { EcranJournal } from './EcranJournal';
import { EcranModule } from './EcranModule';
import { EnTete } from './EnTete';
import { MenuModules } from './MenuModules';
import { MenuPlus } from './MenuPlus';
import { ModaleProtectionNavigation } from './ModaleProtectionNavigation';
import { tableEcrans, type CleEcran } from './tableEcrans';
import { TableauDeBord } from './TableauDeBord';
import { EcranParametres } from '../parametres/EcranParametres';
import { BanniereWifi } from '../wifi/BanniereWifi';
import { ModificationsRefusees } from '../wifi/ModificationsRefusees';

function EcranCourant({ ecran }: { ecran: CleEcran }) {
  switch (ecran) {
    case 'module':
      return <EcranModule />;
    case 'journal':
      return <EcranJournal />;
    case 'equipe':
      return <EcranEquipe />;
    case 'aide':
      return <EcranAide />;
    case 'apropos':
      return <EcranAPropos />;
    case 'formation':
      return <EcranFormation />;
    case 'parametres':
      return <EcranParametres />;
    default:
      return <TableauDeBord />;
  }
}

export function Cadre() {
  const { navigation, gabarit, modeFormation, quitterModeFormation, secondaire } = useCoquille();
  const [barreRepliee, setBarreRepliee] = useState(false);
  const { etat } = navigation;
  const telephone = gabarit === 'telephone';
  const definition = tableEcrans[etat.ecran];
  const barreBasVisible =
    telephone &&
    definition.afficherBarreInferieure &&
    !(etat.ecran === 'module' && etat.sousVue !== 'liste');

  return (
    <div
      class={`application gabarit-${gabarit}${barreBasVisible ? ' avec-barre-bas' : ''}`}
      data-ecran={etat.ecran}
      data-module={etat.ecran === 'module' ? etat.moduleId : undefined}
    >
      <a class="lien-evitement" href="#contenu-principal">
        Aller au contenu
      </a>
      {modeFormation && <BandeauFormation quitter={quitterModeFormation} />}
      {secondaire && <BanniereWifi client={secondaire} />}
      {secondaire && <ModificationsRefusees client={secondaire} />}
      <EnTete barreRepliee={barreRepliee} basculerBarre={() => setBarreRepliee(!barreRepliee)} />
      <div class="corps">
        {!telephone && !(gabarit === 'bureau' && barreRepliee) && <BarreLaterale />}
        <main class="zone-principale" id="contenu-principal" tabIndex={-1}>
          {telephone && definition.afficherBarreContextuelle && <BarreContextuelle />}
          <EcranCourant ecran={etat.ecran} />
        </main>
      </div>
      {barreBasVisible && <BarreInferieure />}
      {etat.menuModulesOuvert && <MenuModules />}
      {etat.menuPlusOuvert && <MenuPlus />}
      {etat.enAttente && (
        <ModaleProtectionNavigation
          continuer={navigation.continuerSaisie}
          quitter={navigation.quitterSansEnregistrer}
        />
      )}
    </div>
  );
}
