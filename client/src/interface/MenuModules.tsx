/** Menu principal (tiroir des modules) des téléphones et tablettes. */
import { catalogueModules } from '../noyau/catalogueModules';
import { useCoquille } from './contexteCoquille';
import { entreesOutils } from './entreesOutils';
import { EntreeTiroir, SectionTiroir, Tiroir } from './Tiroir';

export function MenuModules() {
  const { droits, navigation, theme, basculerTheme, verrouiller } = useCoquille();
  const { etat } = navigation;
  return (
    <Tiroir
      testId="drawer-modules"
      libelle="Menu principal"
      position="gauche"
      fermer={navigation.fermerMenus}
    >
      <SectionTiroir titre="Navigation">
        <EntreeTiroir
          icone="accueil"
          libelle="Tableau de bord"
          actif={etat.ecran === 'accueil'}
          onClick={() => navigation.allerEcran('accueil', true)}
        />
      </SectionTiroir>
      <SectionTiroir titre="Modules métier">
        {catalogueModules.map((m) => (
          <EntreeTiroir
            key={m.id}
            icone={m.icone}
            libelle={m.nom}
            actif={etat.ecran === 'module' && etat.moduleId === m.id}
            onClick={() => navigation.ouvrirModule(m.id)}
          />
        ))}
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
        <EntreeTiroir
          icone={theme === 'clair' ? 'mode-sombre' : 'mode-clair'}
          libelle={theme === 'clair' ? 'Mode sombre' : 'Mode clair'}
          testId="drawer-theme"
          onClick={() => {
            basculerTheme();
            navigation.fermerMenus();
          }}
        />
        <EntreeTiroir icone="cadenas" libelle="Verrouiller la session" onClick={verrouiller} />
      </SectionTiroir>
    </Tiroir>
  );
}
