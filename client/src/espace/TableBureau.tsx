/** Tableau des fiches sur grand écran : six premières colonnes, tri par en-tête, actions par ligne. */
import { useMemo, useRef } from 'preact/hooks';
import {
  cleCellule,
  ID_ENTETE,
  MARGES_CSS,
  resoudreAlignement,
  type AlignementCellule,
  type PreferencesAlignement,
} from '../documents/alignement';
import type { CibleAlignement } from '../documents/BarreAlignement';
import { Icone } from '../commun/Icone';
import type { DefinitionChamp } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { BadgeStatut } from './BadgeStatut';
import { CorpsVirtualise } from './CorpsVirtualise';
import { CaseSelection, CaseToutSelectionner } from './CasesSelection';
import { ContenuCellule } from './ContenuCellule';
import { colonnesTenues, estColonneCle, LARGEUR_ACTIONS, LARGEUR_CASE } from './largeursColonnes';
import { flecheTri, texteSensTri } from './sensTri';
import { mentionLienDisparu } from './lienDisparu';
import type { ProprietesTable } from './proprietesTable';
import { useLargeurElement } from './useLargeurElement';
import { valeurAffichee } from '../commun/valeurCellule';
import { texteValeur } from '../noyau/texteValeur';

export const HAUTEUR_LIGNE_BUREAU = 52;
const NOMBRE_COLONNES = 6;

/** Réglages d'alignement vus par le tableau : préférences, mode, cellule visée. */
export interface AlignementTable {
  preferences: PreferencesAlignement;
  mode: boolean;
  cible: CibleAlignement | null;
  cibler: (ficheId: string, cle: string, ligne?: number) => void;
}

// À l'écran, la densité ne règle que la marge verticale : la marge horizontale reste celle du
// tableau, sur laquelle la largeur des colonnes est calculée.
const styleAlignement = (a: AlignementCellule) => ({
  textAlign: a.h,
  verticalAlign: a.v,
  paddingBlock: MARGES_CSS[a.pad].split(' ')[0],
});

const estCible = (cible: CibleAlignement | null, ficheId: string, cle: string) =>
  cible?.ficheId === ficheId && cible.cle === cle;

function Cellule({
  champ,
  fiche,
  premiere,
  cle,
  mention,
  devise,
  alignement,
  visee,
  cibler,
}: {
  champ: DefinitionChamp;
  fiche: Fiche;
  premiere: boolean;
  /** Texte montré à la place d'un lien vers une fiche disparue. */
  mention: string | undefined;
  /** Valeur clé : passe à la ligne plutôt que d'être abrégée. */
  cle: boolean;
  devise: string;
  alignement: AlignementCellule;
  visee: boolean;
  cibler: (double: boolean) => void;
}) {
  const valeur = fiche[champ.cle];
  const attributs = {
    'data-cell-key': cleCellule(fiche.id, champ.cle),
    'data-align-h': alignement.h,
    'data-align-v': alignement.v,
    'data-align-pad': alignement.pad,
    style: styleAlignement(alignement),
    class: [cle && 'cellule-cle', visee && 'cellule-visee'].filter(Boolean).join(' ') || undefined,
    onClick: () => cibler(false),
    onDblClick: () => cibler(true),
  };
  if (champ.type === 'statut') {
    return (
      <td {...attributs}>
        <BadgeStatut valeur={texteValeur(valeur)} />
      </td>
    );
  }
  const texte = valeurAffichee(champ, valeur, devise);
  return (
    <td {...attributs} title={texte}>
      <ContenuCellule
        texte={texte}
        mention={mention}
        exemple={premiere && fiche.est_exemple === true}
      />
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
  alignement,
  liens,
}: ProprietesTable & {
  modifier?: (fiche: Fiche) => void;
  alignement: AlignementTable;
}) {
  const conteneur = useRef<HTMLDivElement>(null);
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
              const a = resoudreAlignement(alignement.preferences, ID_ENTETE, c.cle, c.type);
              return (
                <th
                  key={c.cle}
                  aria-sort={trie ? (triSens === 'asc' ? 'ascending' : 'descending') : undefined}
                  style={styleAlignement(a)}
                  class={estCible(alignement.cible, ID_ENTETE, c.cle) ? 'cellule-visee' : undefined}
                >
                  <button
                    type="button"
                    class="entete-tri"
                    aria-label={trie ? `${c.libelle}, ${texteSensTri(c, triSens)}` : undefined}
                    title={
                      alignement.mode
                        ? `${c.libelle} : cliquer pour aligner cette colonne`
                        : `${c.libelle} : cliquer pour trier (double-clic pour aligner)`
                    }
                    onClick={() =>
                      alignement.mode ? alignement.cibler(ID_ENTETE, c.cle) : trier(c.cle)
                    }
                    onDblClick={() => alignement.cibler(ID_ENTETE, c.cle)}
                  >
                    <span class="entete-texte">{c.libelle}</span>
                    {/* Hors de la partie abrégée : le sens du tri reste toujours lisible. */}
                    {trie && <span class="marque-tri">{flecheTri(triSens)}</span>}
                  </button>
                </th>
              );
            })}
            <th>Actions</th>
          </tr>
        </thead>
        <CorpsVirtualise
          fiches={affichees}
          hauteurLigne={HAUTEUR_LIGNE_BUREAU}
          selection={selection}
          cellules={(fiche, rang) => (
            <>
              <td class="centre">
                <CaseSelection
                  fiche={fiche}
                  premiereColonne={colonnes[0]?.cle}
                  selection={selection}
                />
              </td>
              {colonnes.map((c, i) => (
                <Cellule
                  key={c.cle}
                  champ={c}
                  fiche={fiche}
                  premiere={i === 0}
                  mention={mentionLienDisparu(liens, fiche, c.cle)}
                  cle={estColonneCle(c, i)}
                  devise={devise}
                  alignement={resoudreAlignement(alignement.preferences, fiche.id, c.cle, c.type)}
                  visee={estCible(alignement.cible, fiche.id, c.cle)}
                  cibler={(double) => {
                    if (double || alignement.mode) alignement.cibler(fiche.id, c.cle, rang + 1);
                  }}
                />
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
            </>
          )}
        />
      </table>
    </div>
  );
}
