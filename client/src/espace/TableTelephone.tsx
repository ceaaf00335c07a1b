/**
 * Tableau des fiches sur téléphone : trois colonnes au plus, ligne de totaux, menu « ⋮ » par ligne ;
 * chaque texte passe sur deux lignes plutôt que d'être coupé.
 */
import type { Fiche } from '../noyau/fiche';
import { ESPACE_INSECABLE, formaterMontant } from '../noyau/montants';
import { BadgeStatut } from './BadgeStatut';
import { CorpsVirtualise } from './CorpsVirtualise';
import { CaseSelection, CaseToutSelectionner } from './CasesSelection';
import {
  colonnesListeTelephone,
  totalColonne,
  type ColonneListeTelephone,
} from './colonnesListeTelephone';
import { ContenuCellule } from './ContenuCellule';
import { libelleFiche } from '../noyau/libelleFiche';
import { mentionLienDisparu } from './lienDisparu';
import type { ProprietesTable } from './proprietesTable';
import { flecheTri, texteSensTri } from './sensTri';
import { valeurAffichee } from '../commun/valeurCellule';
import { texteValeur } from '../noyau/texteValeur';

export const HAUTEUR_LIGNE_TELEPHONE = 48;

function Cellule({
  colonne,
  fiche,
  premiere,
  mention,
  devise,
  ouvrir,
}: {
  colonne: ColonneListeTelephone;
  fiche: Fiche;
  premiere: boolean;
  /** Texte montré à la place d'un lien vers une fiche disparue. */
  mention: string | undefined;
  devise: string;
  ouvrir: () => void;
}) {
  const valeur = fiche[colonne.champ.cle];
  const classe = `cellule-${colonne.alignement}`;
  if (colonne.champ.type === 'statut') {
    return (
      <td class={classe} onClick={ouvrir}>
        <BadgeStatut valeur={texteValeur(valeur)} petit />
      </td>
    );
  }
  if (colonne.monnaie) {
    // Colonne étroite : le montant passe à la ligne avant sa devise, jamais au milieu d'un mot.
    const montant = formaterMontant(valeur, devise);
    const coupure = montant.lastIndexOf(ESPACE_INSECABLE);
    return (
      <td class={`${classe} cellule-argent`} onClick={ouvrir}>
        {montant.slice(0, coupure)} <span class="devise">{montant.slice(coupure + 1)}</span>
      </td>
    );
  }
  const texte = valeurAffichee(colonne.champ, valeur, devise);
  return (
    <td
      class={colonne.champ.type === 'date' ? `${classe} cellule-date` : classe}
      title={texte}
      onClick={ouvrir}
    >
      <ContenuCellule
        texte={texte}
        mention={mention}
        exemple={premiere && fiche.est_exemple === true}
        court
      />
    </td>
  );
}

export function TableTelephone({
  definition,
  affichees,
  selection,
  triColonne,
  triSens,
  devise,
  trier,
  ouvrir,
  ligneOuverte,
  basculerActions,
  liens,
}: ProprietesTable & {
  ligneOuverte: string | null;
  basculerActions: (fiche: Fiche) => void;
}) {
  const colonnes = colonnesListeTelephone(definition);
  const avecTotaux = colonnes.some((c) => c.monnaie);

  return (
    <div class="table-conteneur telephone">
      <table
        class="table-fiches table-telephone"
        data-testid={`liste-${definition.id}`}
        data-table-mobile="true"
      >
        <colgroup>
          <col class="col-case" />
          {colonnes.map((c) => (
            <col
              key={c.champ.cle}
              class={c.monnaie ? 'col-argent' : c.champ.type === 'date' ? 'col-date' : undefined}
            />
          ))}
          <col class="col-menu" />
        </colgroup>
        <thead>
          <tr>
            <th class="cellule-centre">
              <CaseToutSelectionner affichees={affichees} selection={selection} />
            </th>
            {colonnes.map((c) => {
              const trie = c.champ.cle === triColonne;
              return (
                <th key={c.champ.cle} class={`cellule-${c.alignement}`}>
                  <button
                    type="button"
                    class="entete-tri"
                    title={c.champ.libelle}
                    aria-label={
                      trie ? `${c.champ.libelle}, ${texteSensTri(c.champ, triSens)}` : undefined
                    }
                    onClick={() => trier(c.champ.cle)}
                  >
                    {c.entete}
                    {trie && flecheTri(triSens)}
                  </button>
                </th>
              );
            })}
            <th class="cellule-centre" aria-label="Actions">
              ⋮
            </th>
          </tr>
        </thead>
        <CorpsVirtualise
          fiches={affichees}
          hauteurLigne={HAUTEUR_LIGNE_TELEPHONE}
          selection={selection}
          cellules={(fiche) => (
            <>
              <td class="cellule-centre">
                <CaseSelection
                  fiche={fiche}
                  premiereColonne={definition.colonnes[0]}
                  selection={selection}
                />
              </td>
              {colonnes.map((c, i) => (
                <Cellule
                  key={c.champ.cle}
                  colonne={c}
                  fiche={fiche}
                  premiere={i === 0}
                  mention={mentionLienDisparu(liens, fiche, c.champ.cle)}
                  devise={devise}
                  ouvrir={() => ouvrir(fiche)}
                />
              ))}
              <td class="cellule-centre">
                <button
                  type="button"
                  class="bouton-menu-ligne"
                  aria-label={`Actions pour ${libelleFiche(fiche)}`}
                  aria-expanded={ligneOuverte === fiche.id}
                  data-testid={`btn-actions-ligne-${definition.id}`}
                  onClick={() => basculerActions(fiche)}
                >
                  ⋮
                </button>
              </td>
            </>
          )}
        />
        {avecTotaux && (
          <tfoot>
            <tr class="ligne-totaux" data-testid={`ligne-totaux-${definition.id}`}>
              <td />
              {colonnes.map((c, i) => (
                <td key={c.champ.cle} class={`cellule-${c.alignement}`}>
                  {i === 0
                    ? `Total (${affichees.length})`
                    : c.monnaie
                      ? formaterMontant(totalColonne(affichees.map((f) => f[c.champ.cle])), devise)
                      : ''}
                </td>
              ))}
              <td />
            </tr>
          </tfoot>
        )}
      </table>
    </div>
  );
}
