/** Menu « Plus » de la barre du bas : modules restants, outils, affichage et session. */
import { catalogueModules } from '../noyau/catalogueModules';
import { useCoquille } from './contexteCoquille';
import { entreesOutils } from './entreesOutils';
import { EntreeTiroir, SectionTiroir, Tiroir } from './Tiroir';

export function MenuPlus() {
  const { droits, navigation, theme, basculerTheme, verrouiller } = useCoquille();
  const { etat } = navigation;
  return (
    <Tiroir testId="drawer-plus" libelle="Menu Plus" position="bas" fermer={navigation.fermerMenus}>
      <SectionTiroir titre="Autres modules">
        {catalogueModules.slice(3).map((m) => (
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
        <EntreeTiroir
          icone="accueil"
          libelle="Tableau de bord"
          actif={etat.ecran === 'accueil'}
          onClick={() => navigation.allerEcran('accueil', true)}
        />
        {entreesOutils(droits).map((e) => (
          <EntreeTiroir
            key={e.ecran}
            icone={e.icone}
            libelle={e.plus}
            actif={etat.ecran === e.ecran}
            onClick={() => navigation.allerEcran(e.ecran)}
          />
        ))}
      </SectionTiroir>
      <SectionTiroir titre="Affichage & Session">
        <EntreeTiroir
          icone={theme === 'clair' ? 'mode-sombre' : 'mode-clair'}
          libelle={theme === 'clair' ? 'Mode sombre' : 'Mode clair'}
          onClick={() => {
            basculerTheme();
            navigation.fermerMenus();
          }}
        />
        <EntreeTiroir icone="cadenas" libelle="Verrouiller" onClick={verrouiller} />
      </SectionTiroir>
    </Tiroir>
  );
}
