/** Menu principal (tiroir des modules) des téléphones et tablettes. */
import { catalogueModules } from '../noyau/catalogueModules';
import { useCoquille } from '../coquille/contexteCoquille';
import { entreesOutils } from './entreesOutils';
import { EntreeAccueil, EntreeTheme, EntreesModules } from './EntreesTiroir';
import { EntreeTiroir, SectionTiroir, Tiroir } from './Tiroir';

export function MenuModules() {
  const { droits, navigation, verrouiller, secondaire } = useCoquille();
  const { etat } = navigation;
  return (
    <Tiroir
      testId="drawer-modules"
      libelle="Menu principal"
      position="gauche"
      fermer={navigation.fermerMenus}
    >
      <SectionTiroir titre="Navigation">
        <EntreeAccueil />
      </SectionTiroir>
      <SectionTiroir titre="Modules métier">
        <EntreesModules modules={catalogueModules} />
      </SectionTiroir>
      <SectionTiroir titre="Administration & Outils">
        {entreesOutils(droits).map((e) => (
          <EntreeTiroir
            key={e.ecran}
            icone={e.icone}
            libelle={e.menu}
            testId={e.ecran === 'parametres' ? 'drawer-parametres' : undefined}
            actif={etat.ecran === e.ecran}
            onClick={() => navigation.allerEcran(e.ecran)}
          />
        ))}
      </SectionTiroir>
      <SectionTiroir titre="Session & Affichage">
        <EntreeTheme testId="drawer-theme" />
        <EntreeTiroir
          icone="cadenas"
          libelle={secondaire ? 'Déconnexion Wi-Fi' : 'Verrouiller la session'}
          onClick={verrouiller}
        />
      </SectionTiroir>
    </Tiroir>
  );
}
