/** Solde de congés sous la fiche d'un salarié : acquis avec son taux, pris, reste. */
import '../documents/soldesConges.css';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import { referenceSoldes } from '../donnees/soldesConges';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { calculerSoldesConges, texteTaux } from '../noyau/soldesConges';
import { texteJours } from '../commun/texteJours';
import { useTablesConges } from './useTablesConges';

export function SoldeCongesFiche({
  definition,
  fiche,
  source,
  taux,
}: {
  definition: DefinitionModule;
  fiche: Fiche;
  source: FichesDuMode;
  taux: number;
}) {
  const tables = useTablesConges(source, definition.congesAcquis !== undefined);
  if (!tables) return null;
  // La fiche affichée est la plus fraîche : elle remplace sa copie lue dans la table.
  const [solde] = calculerSoldesConges(
    { ...tables, [definition.table]: [fiche] },
    taux,
    referenceSoldes(),
  );
  if (!solde) return null;
  return (
    <section
      class="solde-conges-fiche"
      data-testid="solde-conges-fiche"
      aria-label="Solde de congés"
    >
      <h3 class="section-titre">Solde de congés</h3>
      {solde.acquis === null || solde.solde === null ? (
        <p class="texte-secondaire" data-testid="solde-conges-valeur">
          Date d'embauche illisible : solde non calculé ({texteJours(solde.pris)} déjà pris).
        </p>
      ) : (
        <dl class="solde-conges-chiffres">
          <div>
            <dt>Acquis depuis l'embauche</dt>
            <dd>
              {texteJours(solde.acquis)}
              <span class="texte-secondaire">
                {' '}
                ({solde.moisTravailles} mois × {texteTaux(taux)} j, taux réglé par l'entreprise)
              </span>
            </dd>
          </div>
          <div>
            <dt>Pris (congés accordés)</dt>
            <dd>{texteJours(solde.pris)}</dd>
          </div>
          <div>
            <dt>Solde</dt>
            <dd
              class={solde.solde < 0 ? 'solde-negatif' : undefined}
              data-testid="solde-conges-valeur"
            >
              {texteJours(solde.solde)}
            </dd>
          </div>
        </dl>
      )}
    </section>
  );
}
