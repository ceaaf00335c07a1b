/** Menu « Plus » de la barre du bas : modules restants, outils, affichage et session. */
import { catalogueModules } from '../noyau/catalogueModules';
import { useCoquille } from '../coquille/contexteCoquille';
import { entreesOutils } from './entreesOutils';
import { EntreeAccueil, EntreeTheme, EntreesModules } from './EntreesTiroir';
import { EntreeTiroir, SectionTiroir, Tiroir } from './Tiroir';

export function MenuPlus() {
  const { droits, navigation, verrouiller, secondaire } = useCoquille();
  const { etat } = navigation;
  return (
    <Tiroir testId="drawer-plus" libelle="Menu Plus" position="bas" fermer={navigation.fermerMenus}>
      <SectionTiroir titre="Autres modules">
        <EntreesModules modules={catalogueModules.slice(3)} />
      </SectionTiroir>
      <SectionTiroir titre="Administration & Outils">
        <EntreeAccueil />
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
        <EntreeTheme />
        <EntreeTiroir
          icone="cadenas"
          libelle={secondaire ? 'Déconnexion Wi-Fi' : 'Verrouiller'}
          onClick={verrouiller}
        />
      </SectionTiroir>
    </Tiroir>
  );
}
