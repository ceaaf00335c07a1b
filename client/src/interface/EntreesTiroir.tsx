/** Entrées communes aux deux tiroirs (menu principal et menu « Plus »). */
import type { DefinitionModule } from '../noyau/definitions';
import { useCoquille } from '../coquille/contexteCoquille';
import { EntreeTiroir } from './Tiroir';

/** Le tableau de bord, qui vide l'historique. */
export function EntreeAccueil() {
  const { navigation } = useCoquille();
  return (
    <EntreeTiroir
      icone="accueil"
      libelle="Tableau de bord"
      actif={navigation.etat.ecran === 'accueil'}
      onClick={() => navigation.allerEcran('accueil', true)}
    />
  );
}

/** Une entrée par module, marquée active sur le module ouvert. */
export function EntreesModules({ modules }: { modules: readonly DefinitionModule[] }) {
  const { navigation } = useCoquille();
  const { etat } = navigation;
  return (
    <>
      {modules.map((m) => (
        <EntreeTiroir
          key={m.id}
          icone={m.icone}
          libelle={m.nom}
          actif={etat.ecran === 'module' && etat.moduleId === m.id}
          onClick={() => navigation.ouvrirModule(m.id)}
        />
      ))}
    </>
  );
}

/** Bascule du thème ; le tiroir se referme pour montrer le résultat. */
export function EntreeTheme({ testId }: { testId?: string }) {
  const { navigation, theme, basculerTheme } = useCoquille();
  return (
    <EntreeTiroir
      icone={theme === 'clair' ? 'mode-sombre' : 'mode-clair'}
      libelle={theme === 'clair' ? 'Mode sombre' : 'Mode clair'}
      testId={testId}
      onClick={() => {
        basculerTheme();
        navigation.fermerMenus();
      }}
    />
  );
}
