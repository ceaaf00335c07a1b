/** Tableau des fiches sur grand écran : six premières colonnes, tri par en-tête, actions par ligne. */
import { useMemo, useRef } from 'preact/hooks';
import { Icone } from '../interface/Icone';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { BadgeStatut } from './BadgeStatut';
import { estNumerique } from './champsMonetaires';
import { CaseSelection, CaseToutSelectionner, type SelectionListe } from './CasesSelection';
import type { SensTri } from './listeAffichee';
import { colonnesTenues, LARGEUR_ACTIONS, LARGEUR_CASE } from './largeursColonnes';
import { useLargeurElement } from './useLargeurElement';
import { usePlageVisible } from './usePlageVisible';
import { texteValeur, valeurAffichee } from './valeurCellule';

export const HAUTEUR_LIGNE_BUREAU = 52;
const NOMBRE_COLONNES = 6;

function Cellule({
  champ,
  fiche,
  premiere,
  devise,
}: {
  champ: DefinitionChamp;
  fiche: Fiche;
  premiere: boolean;
  devise: string;
}) {
  const valeur = fiche[champ.cle];
  if (champ.type === 'statut') {
    return (
      <td class="centre">
        <BadgeStatut valeur={texteValeur(valeur)} />
      </td>
    );
  }
  const texte = valeurAffichee(champ, valeur, devise);
  return (
    <td
      class={estNumerique(champ) ? 'droite' : champ.type === 'date' ? 'centre' : undefined}
      title={texte}
    >
      {premiere && fiche.est_exemple === true && <span class="badge-exemple">EXEMPLE</span>}
      {texte}
    </td>
  );
}

export function TableBureau({
  definition,
  affichees,
  selection,
  triColonne,
  triSens,
  devise,
  trier,
  ouvrir,
  modifier,
}: {
  definition: DefinitionModule;
  affichees: readonly Fiche[];
  selection: SelectionListe;
  triColonne: string;
  triSens: SensTri;
  devise: string;
  trier: (colonne: string) => void;
  ouvrir: (fiche: Fiche) => void;
  modifier?: (fiche: Fiche) => void;
}) {
  const corps = useRef<HTMLTableSectionElement>(null);
  const conteneur = useRef<HTMLDivElement>(null);
  const { debut, fin } = usePlageVisible(corps, affichees.length, HAUTEUR_LIGNE_BUREAU);
  const largeur = useLargeurElement(conteneur, 1200);
  const tenues = useMemo(
    () =>
      colonnesTenues(
        definition.colonnes
          .slice(0, NOMBRE_COLONNES)
          .map((cle) => definition.champs.find((c) => c.cle === cle))
          .filter((c): c is DefinitionChamp => c !== undefined),
        affichees,
        devise,
        largeur,
        triColonne,
      ),
    [definition, affichees, devise, largeur, triColonne],
  );
  const colonnes = tenues.map((t) => t.champ);

  return (
    <div class="table-conteneur" ref={conteneur}>
      <table class="table-fiches" data-testid={`liste-${definition.id}`}>
        <colgroup>
          <col style={{ width: `${LARGEUR_CASE}px` }} />
          {tenues.map((t) => (
            <col key={t.champ.cle} style={{ width: `${t.largeur}px` }} />
          ))}
          <col style={{ width: `${LARGEUR_ACTIONS}px` }} />
        </colgroup>
        <thead>
          <tr>
            <th class="centre">
              <CaseToutSelectionner affichees={affichees} selection={selection} />
            </th>
            {colonnes.map((c) => {
              const trie = c.cle === triColonne;
              return (
                <th
                  key={c.cle}
                  aria-sort={trie ? (triSens === 'asc' ? 'ascending' : 'descending') : undefined}
                >
                  <button
                    type="button"
                    class="entete-tri"
                    title={c.libelle}
                    onClick={() => trier(c.cle)}
                  >
                    <span class="entete-texte">{c.libelle}</span>
                    {/* Hors de la partie abrégée : le sens du tri reste toujours lisible. */}
                    {trie && (
                      <span class="marque-tri">{triSens === 'asc' ? ' [A-Z]' : ' [Z-A]'}</span>
                    )}
                  </button>
                </th>
              );
            })}
            <th>Actions</th>
          </tr>
        </thead>
        <tbody ref={corps}>
          {debut > 0 && (
            <tr
              class="ligne-espace"
              aria-hidden="true"
              style={{ height: `${debut * HAUTEUR_LIGNE_BUREAU}px` }}
            />
          )}
          {affichees.slice(debut, fin).map((fiche) => (
            <tr
              key={fiche.id}
              class={selection.ids.has(fiche.id) ? 'ligne-fiche choisie' : 'ligne-fiche'}
            >
              <td class="centre">
                <CaseSelection
                  fiche={fiche}
                  premiereColonne={colonnes[0]?.cle}
                  selection={selection}
                />
              </td>
              {colonnes.map((c, i) => (
                <Cellule key={c.cle} champ={c} fiche={fiche} premiere={i === 0} devise={devise} />
              ))}
              <td class="actions-ligne">
                <button
                  type="button"
                  class="tandik-btn discret petit"
                  onClick={() => ouvrir(fiche)}
                >
                  Ouvrir
                </button>
                {modifier && (
                  <button
                    type="button"
                    class="tandik-btn discret petit icone-seule"
                    aria-label="Modifier"
                    title="Modifier"
                    data-testid={`modifier-ligne-${definition.id}`}
                    onClick={() => modifier(fiche)}
                  >
                    <Icone nom="crayon" taille="petite" />
                  </button>
                )}
              </td>
            </tr>
          ))}
          {fin < affichees.length && (
            <tr
              class="ligne-espace"
              aria-hidden="true"
              style={{ height: `${(affichees.length - fin) * HAUTEUR_LIGNE_BUREAU}px` }}
            />
          )}
        </tbody>
      </table>
    </div>
  );
}
