/** Tableau de bord : organisation, session, chiffres clés et accès rapide aux cinq modules. */
import { useEffect, useState } from 'preact/hooks';
import { libelleRole } from '../acces/roles';
import { catalogueModules } from '../noyau/catalogueModules';
import { paysParCode } from '../noyau/pays';
import { useCoquille } from '../coquille/contexteCoquille';
import { totalFiches } from './totalFiches';
import { Icone } from '../commun/Icone';
import { useEcritureUnique } from '../commun/useEcritureUnique';
import { Echeances } from './Echeances';

// Compteurs pas encore connus : rien plutôt qu'un zéro qui proposerait des exemples à tort.
const EN_COURS = '…';

export function TableauDeBord() {
  const {
    donnees,
    compte,
    droits,
    navigation,
    gabarit,
    structure,
    comptages,
    recompter,
    secondaire,
  } = useCoquille();
  const [chargement, ecrireUneFois] = useEcritureUnique();
  const [erreur, setErreur] = useState('');
  const telephone = gabarit === 'telephone';
  const total = totalFiches(comptages);
  const pays = paysParCode(structure.paysCode).nom;
  const session = `${compte.nom_complet} (${libelleRole(compte.role)})`;

  // Arriver sur le tableau de bord, par un menu ou par Retour, rafraîchit les compteurs.
  useEffect(() => {
    void recompter();
  }, [recompter]);

  const chargerExemples = () =>
    ecrireUneFois(async () => {
      setErreur('');
      try {
        await donnees.chargerExemples(compte.identifiant);
        await recompter();
      } catch {
        setErreur("Chargement des exemples impossible : la base locale n'a pas répondu.");
      }
    });

  return (
    <section class="ecran accueil" data-testid="accueil" aria-labelledby="titre-accueil">
      <div class="accueil-entete">
        <div class="accueil-identite">
          <h2 id="titre-accueil" class="ecran-titre">
            Tableau de bord — {structure.nomOrganisme}
          </h2>
          {telephone ? (
            <div class="puces">
              <span class="puce">
                {pays} · {structure.devise}
              </span>
              <span class="puce">{session}</span>
            </div>
          ) : (
            <p class="texte-secondaire">
              {pays} · {structure.devise} · Session : <strong>{compte.nom_complet}</strong> (
              {libelleRole(compte.role)})
            </p>
          )}
        </div>
        <div class="accueil-actions">
          {total === 0 && droits.peutEcrire && !secondaire && (
            <button
              type="button"
              class="tandik-btn primaire"
              data-testid="charger-exemples-accueil"
              disabled={chargement}
              onClick={chargerExemples}
            >
              <Icone nom="importer" />
              Charger des exemples (5 modules)
            </button>
          )}
          <button type="button" class="tandik-btn" onClick={() => navigation.allerEcran('aide')}>
            <Icone nom="aide" />
            Guide interactif
          </button>
        </div>
      </div>
      {erreur && (
        <p class="message-erreur" role="alert">
          {erreur}
        </p>
      )}
      <div class="indicateurs">
        <div class="indicateur tandik-card" data-testid="kpi-total-fiches">
          <span class="indicateur-libelle">Total enregistrements</span>
          <span class="indicateur-valeur" aria-busy={total === null}>
            {total ?? EN_COURS}
          </span>
        </div>
        <div class="indicateur tandik-card">
          <span class="indicateur-libelle">Modules intégrés</span>
          <span class="indicateur-valeur">{catalogueModules.length}</span>
        </div>
        {secondaire && (
          <div class="indicateur tandik-card">
            <span class="indicateur-libelle">Mode collaborateur</span>
            <span class="indicateur-valeur">
              {secondaire.enLigne ? 'Wi-Fi synchronisé' : 'Hors ligne'}
            </span>
          </div>
        )}
        <Echeances />
      </div>
      <h3 class="section-titre">Accès rapide aux cinq modules</h3>
      <div class="acces-rapide">
        {catalogueModules.map((m) => (
          <button
            key={m.id}
            type="button"
            class="acces-module tandik-card"
            data-testid={`acces-${m.id}`}
            onClick={() => navigation.ouvrirModule(m.id)}
          >
            <span class="acces-module-icone">
              <Icone nom={m.icone} taille="grande" />
            </span>
            <span class="acces-module-nom">{telephone ? m.nomCourt : m.nom}</span>
            {comptages ? (
              <span class="badge" aria-label={`${comptages[m.id] ?? 0} enregistrements`}>
                {comptages[m.id] ?? 0}
              </span>
            ) : (
              <span class="badge" aria-label="Décompte en cours" aria-busy="true">
                {EN_COURS}
              </span>
            )}
          </button>
        ))}
      </div>
    </section>
  );
}
