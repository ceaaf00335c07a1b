/** Écran d'un module métier : en-tête du module et nombre de ses fiches. */
import { catalogueModules } from '../noyau/catalogueModules';
import { useCoquille } from './contexteCoquille';
import { Icone } from './Icone';

export function EcranModule() {
  const { navigation, comptages } = useCoquille();
  const module =
    catalogueModules.find((m) => m.id === navigation.etat.moduleId) ?? catalogueModules[0];
  const nombre = comptages[module.id] ?? 0;
  return (
    <section
      class="ecran tandik-card"
      data-testid={`ecran-${module.id}`}
      aria-labelledby="titre-module"
    >
      <div class="ecran-entete">
        <div class="module-titre">
          <span class="acces-module-icone">
            <Icone nom={module.icone} taille="grande" />
          </span>
          <div>
            <h2 id="titre-module" class="ecran-titre">
              {module.nom}
            </h2>
            <p class="texte-secondaire">
              {nombre} {nombre > 1 ? 'enregistrements' : 'enregistrement'} · {module.objetCentral}
            </p>
          </div>
        </div>
      </div>
    </section>
  );
}
