/** Écran « module » : l'espace de travail du module courant, branché sur le cadre. */
import { useMemo } from 'preact/hooks';
import { EspaceModule } from '../espace/EspaceModule';
import { fichesDuMode } from '../donnees/fichesDuMode';
import { catalogueModules } from '../noyau/catalogueModules';
import { useCoquille } from '../coquille/contexteCoquille';

export function EcranModule() {
  const {
    donnees,
    compte,
    droits,
    navigation,
    gabarit,
    structure,
    modeFormation,
    entrainer,
    recompter,
    secondaire,
  } = useCoquille();
  const module =
    catalogueModules.find((m) => m.id === navigation.etat.moduleId) ?? catalogueModules[0];
  const telephone = gabarit === 'telephone';
  // Sur un appareil secondaire, chaque nouvelle copie reçue de l'appareil maître relit la liste.
  const tablesRecues = secondaire?.tables;
  const source = useMemo(
    () => fichesDuMode(donnees, { identifiant: compte.identifiant, formation: modeFormation }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [donnees, compte.identifiant, modeFormation, tablesRecues],
  );
  return (
    <EspaceModule
      key={`${module.id}-${modeFormation ? 'form' : 'op'}`}
      definition={module}
      compteId={compte.id}
      droits={droits}
      devise={structure.devise}
      structure={structure}
      modeFormation={modeFormation}
      telephone={telephone}
      source={source}
      signalerModification={navigation.signalerModification}
      signalerSousVue={navigation.signalerSousVue}
      inscrireRetour={navigation.inscrireRetourModule}
      entrainer={entrainer}
      donneesModifiees={() => void recompter()}
      inscrireAuJournal={
        secondaire
          ? undefined
          : // Comme toute écriture de l'entraînement, une émission d'exercice ne s'inscrit pas.
            async (action, cible, details) => {
              if (!modeFormation)
                await donnees.journaliser(compte.identifiant, action, cible, details);
            }
      }
    />
  );
}
