/**
 * Carte « Échéances » du tableau de bord : le nombre d'éléments dus ; elle déplie leur liste,
 * groupée par genre, où chaque élément ouvre sa fiche dans son module.
 */
import { useState } from 'preact/hooks';
import { Icone } from '../commun/Icone';
import { useCoquille } from '../coquille/contexteCoquille';
import { demanderFiche } from '../espace/ficheDemandee';
import { nomFicheModule } from '../espace/nomFicheModule';
import { catalogueModules } from '../noyau/catalogueModules';
import { nombreEcheances, type ElementEcheance, type GroupeEcheances } from '../noyau/echeances';
import { useEcheances } from './useEcheances';
import './echeances.css';

// Au-delà, un groupe se replie : la liste paraît sans attendre, même sur une grosse base.
const ELEMENTS_PAR_GROUPE = 20;

const modulesParId = new Map(catalogueModules.map((m) => [m.id, m]));

function LigneEcheance({ groupe, element }: { groupe: string; element: ElementEcheance }) {
  const { navigation } = useCoquille();
  const definition = modulesParId.get(element.moduleId);
  const nom = (definition && nomFicheModule(definition, element.fiche)) || element.fiche.id;
  const date = element.illisible
    ? `${element.libelleDate} : « ${element.date} »`
    : `${element.libelleDate} : ${element.date}`;
  return (
    <li>
      <button
        type="button"
        class="echeance"
        data-testid={`echeance-${groupe}-${element.fiche.id}`}
        onClick={() => {
          navigation.ouvrirModule(element.moduleId);
          demanderFiche(element.moduleId, element.fiche);
        }}
      >
        <span class="echeance-nom">{nom}</span>
        <span class="echeance-date">
          {definition?.nomCourt} · {date}
        </span>
      </button>
    </li>
  );
}

function GroupeListe({ groupe }: { groupe: GroupeEcheances }) {
  const [entier, setEntier] = useState(false);
  const visibles = entier ? groupe.elements : groupe.elements.slice(0, ELEMENTS_PAR_GROUPE);
  const restants = groupe.elements.length - visibles.length;
  return (
    <section class="groupe-echeances" data-testid={`groupe-echeances-${groupe.id}`}>
      <h3 class="groupe-echeances-titre">
        <span>{groupe.genre}</span>
        <span class="badge">{groupe.elements.length}</span>
      </h3>
      <ul class="groupe-echeances-liste">
        {visibles.map((element) => (
          <LigneEcheance key={element.fiche.id} groupe={groupe.id} element={element} />
        ))}
      </ul>
      {restants > 0 && (
        <button type="button" class="tandik-btn discret" onClick={() => setEntier(true)}>
          Afficher les {restants} autres
        </button>
      )}
    </section>
  );
}

export function Echeances() {
  const echeances = useEcheances();
  const [ouverte, setOuverte] = useState(false);
  const valeur =
    echeances.etat === 'pret'
      ? nombreEcheances(echeances.groupes)
      : echeances.etat === 'erreur'
        ? '—'
        : '…';
  return (
    <>
      <button
        type="button"
        class="indicateur tandik-card carte-echeances"
        data-testid="carte-echeances"
        aria-expanded={ouverte}
        aria-controls={ouverte ? 'liste-echeances' : undefined}
        onClick={() => setOuverte((o) => !o)}
      >
        <span class="indicateur-libelle carte-echeances-libelle">
          Échéances
          <Icone nom="chevron-bas" taille="petite" />
        </span>
        <span
          class="indicateur-valeur"
          data-testid="nombre-echeances"
          aria-busy={echeances.etat === 'calcul'}
        >
          {valeur}
        </span>
      </button>
      {ouverte && (
        <section
          id="liste-echeances"
          class="liste-echeances tandik-card"
          data-testid="liste-echeances"
          aria-label="Échéances à traiter"
        >
          {echeances.etat === 'erreur' && (
            <p class="message-erreur" role="alert">
              Échéances indisponibles : les fiches n'ont pas pu être lues.
            </p>
          )}
          {echeances.etat === 'calcul' && <p class="texte-secondaire">Calcul des échéances…</p>}
          {echeances.etat === 'pret' && echeances.groupes.length === 0 && (
            <p class="texte-secondaire">Aucune échéance à traiter.</p>
          )}
          {echeances.etat === 'pret' &&
            echeances.groupes.map((g) => <GroupeListe key={g.id} groupe={g} />)}
        </section>
      )}
    </>
  );
}
