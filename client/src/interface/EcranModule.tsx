/** Écran d'un module métier : en-tête du module et ses chiffres clés sur les fiches du mode courant. */
import { useEffect, useState } from 'preact/hooks';
import { catalogueModules } from '../noyau/catalogueModules';
import { lireFichesDuMode, type Fiche } from '../noyau/fiches';
import { formaterMontant } from '../noyau/montants';
import { useCoquille } from './contexteCoquille';
import { Icone } from './Icone';

export function EcranModule() {
  const { navigation, structure, modeFormation } = useCoquille();
  const module =
    catalogueModules.find((m) => m.id === navigation.etat.moduleId) ?? catalogueModules[0];
  const [fiches, setFiches] = useState<Fiche[] | null>(null);
  const [erreur, setErreur] = useState('');

  useEffect(() => {
    setFiches(null);
    setErreur('');
    lireFichesDuMode(module.table, modeFormation)
      .then(setFiches)
      .catch(() =>
        setErreur(`Lecture de ${module.nom} impossible : la base locale n'a pas répondu.`),
      );
  }, [module, modeFormation]);

  const nombre = fiches?.length ?? 0;
  return (
    <section
      class="ecran tandik-card"
      data-testid={`ecran-${module.id}`}
      aria-labelledby="titre-module"
      aria-busy={fiches === null}
    >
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
      {erreur && (
        <p class="message-erreur" role="alert">
          {erreur}
        </p>
      )}
      {fiches && (
        <div class="indicateurs">
          {module.indicateurs.map((indicateur) => {
            const valeur = indicateur.formule(fiches);
            return (
              <div key={indicateur.libelle} class="indicateur tandik-card">
                <span class="indicateur-libelle">{indicateur.libelle}</span>
                <span class="indicateur-valeur">
                  {indicateur.estMontant ? formaterMontant(valeur, structure.devise) : valeur}
                </span>
              </div>
            );
          })}
        </div>
      )}
    </section>
  );
}
