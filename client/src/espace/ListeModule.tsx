/** Vue liste : titre et décompte, chiffres clés, barre de recherche, sélection et tableau. */
import { useMemo } from 'preact/hooks';
import type { DroitsRole } from '../acces/roles';
import { BarreAlignement } from '../documents/BarreAlignement';
import { OutilsListe } from '../documents/OutilsListe';
import type { DocumentsModule } from '../documents/useDocumentsModule';
import { BoutonTravail } from '../commun/BoutonTravail';
import { Icone } from '../commun/Icone';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { formaterMontant } from '../noyau/montants';
import { formaterNombre } from '../noyau/nombres';
import { basculerAffichees, type SelectionListe } from './CasesSelection';
import { chiffresCles, decompteListe } from './chiffresCles';
import { champStatut, TOUS } from './listeAffichee';
import type { VueModule } from './memoireVues';
import { texteSensTri } from './sensTri';
import type { LiensDuModule } from './lienDisparu';
import type { ProprietesTable } from './proprietesTable';
import { TableBureau } from './TableBureau';
import { TableTelephone } from './TableTelephone';
import { ValeurAjustee } from './ValeurAjustee';

export function ListeModule({
  definition,
  droits,
  devise,
  telephone,
  fiches,
  affichees,
  charge,
  chargement,
  partiel,
  lectureInterrompue,
  vue,
  selection,
  changerSelection,
  changerVue,
  trier,
  nouvelle,
  ouvrir,
  modifier,
  ligneOuverte,
  basculerActions,
  supprimerSelection,
  documents,
  liens,
}: {
  definition: DefinitionModule;
  droits: DroitsRole;
  devise: string;
  telephone: boolean;
  fiches: readonly Fiche[];
  affichees: readonly Fiche[];
  charge: boolean;
  chargement: boolean;
  partiel: boolean;
  lectureInterrompue: boolean;
  vue: VueModule;
  selection: ReadonlySet<string>;
  changerSelection: (ids: ReadonlySet<string>) => void;
  changerVue: (partiel: Partial<VueModule>) => void;
  trier: (colonne: string) => void;
  nouvelle: () => void;
  ouvrir: (fiche: Fiche) => void;
  modifier: (fiche: Fiche) => void;
  ligneOuverte: string | null;
  basculerActions: (fiche: Fiche) => void;
  supprimerSelection: () => void;
  documents: DocumentsModule;
  liens: LiensDuModule | null;
}) {
  const statut = champStatut(definition);
  const champTrie = definition.champs.find((c) => c.cle === vue.triColonne);
  const chiffres = useMemo(() => chiffresCles(definition, affichees), [definition, affichees]);
  const selectionListe: SelectionListe = {
    ids: selection,
    basculer: (id) => {
      const suivante = new Set(selection);
      if (suivante.has(id)) suivante.delete(id);
      else suivante.add(id);
      changerSelection(suivante);
    },
    toutBasculer: () => changerSelection(basculerAffichees(affichees, selection)),
  };
  const proprietesTable: ProprietesTable = {
    definition,
    affichees,
    selection: selectionListe,
    triColonne: vue.triColonne,
    triSens: vue.triSens,
    devise,
    trier,
    ouvrir,
    liens,
  };

  // Avant la première lecture comme sur les seules premières fiches, un décompte ou un total
  // serait faux : ils attendent la suite.
  const avantPremiereLecture = chargement && !charge;
  const incomplet = partiel || avantPremiereLecture;

  return (
    <>
      <header class="liste-entete">
        <div class="module-titre">
          <span class="acces-module-icone">
            <Icone nom={definition.icone} taille="grande" />
          </span>
          <div>
            <h2 class="ecran-titre">{definition.nom}</h2>
            <p
              class="texte-secondaire"
              data-testid={`decompte-${definition.id}`}
              aria-busy={incomplet}
            >
              {avantPremiereLecture
                ? 'Chargement des fiches…'
                : partiel
                  ? 'Chargement des autres fiches…'
                  : decompteListe(affichees, droits.peutEcrire, lectureInterrompue)}
            </p>
            {champTrie && (
              <p class="texte-secondaire" data-testid={`tri-${definition.id}`}>
                Tri : {champTrie.libelle}, {texteSensTri(champTrie, vue.triSens)}
              </p>
            )}
          </div>
        </div>
      </header>

      <div class="indicateurs chiffres-module">
        {chiffres.map((c) => (
          <div key={c.libelle} class="indicateur tandik-card" data-testid="chiffre-cle">
            <span class="indicateur-libelle">{c.libelle}</span>
            <ValeurAjustee
              occupe={incomplet}
              texte={
                incomplet
                  ? '…'
                  : lectureInterrompue
                    ? '—'
                    : c.estMontant
                      ? formaterMontant(c.valeur, devise)
                      : formaterNombre(c.valeur)
              }
            />
          </div>
        ))}
      </div>

      <div class="barre-liste">
        <label class="recherche-liste">
          <Icone nom="recherche" taille="petite" />
          <input
            type="search"
            data-testid={`recherche-${definition.id}`}
            aria-label={`Rechercher dans ${definition.nom}`}
            placeholder="Rechercher…"
            value={vue.recherche}
            onInput={(e) => changerVue({ recherche: e.currentTarget.value })}
          />
        </label>
        {statut && (
          <select
            class="filtre-liste"
            data-testid={`filtre-${definition.id}`}
            aria-label="Filtrer par statut"
            value={vue.filtreStatut}
            onChange={(e) => changerVue({ filtreStatut: e.currentTarget.value })}
          >
            <option value={TOUS}>Tous</option>
            {(statut.options ?? []).map((o) => (
              <option key={o} value={o}>
                {o}
              </option>
            ))}
          </select>
        )}
        {droits.peutEcrire && (
          <button
            type="button"
            class="tandik-btn primaire bouton-ajouter"
            data-testid={`ajouter-${definition.id}`}
            aria-label={`Ajouter ${definition.objetCentral}`}
            title={`Ajouter ${definition.objetCentral}`}
            onClick={nouvelle}
          >
            +
          </button>
        )}
      </div>

      <OutilsListe
        definition={definition}
        droits={droits}
        telephone={telephone}
        nombreAffichees={affichees.length}
        documents={documents}
      />

      {documents.alignement.mode && affichees.length > 0 && (
        <BarreAlignement definition={definition} {...documents.alignement} />
      )}

      {avantPremiereLecture ? (
        <p class="etat-liste" role="status">
          Chargement des données locales...
        </p>
      ) : fiches.length === 0 ? (
        <div class="etat-liste">
          <p>Aucun élément enregistré dans {definition.nom}.</p>
          {droits.peutEcrire && (
            <button type="button" class="tandik-btn primaire" onClick={nouvelle}>
              Créer le premier élément
            </button>
          )}
        </div>
      ) : affichees.length === 0 ? (
        <div class="etat-liste">
          <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
          <button
            type="button"
            class="tandik-btn"
            onClick={() => changerVue({ recherche: '', filtreStatut: TOUS })}
          >
            Effacer les filtres
          </button>
        </div>
      ) : telephone && !documents.alignement.mode ? (
        <TableTelephone
          {...proprietesTable}
          ligneOuverte={ligneOuverte}
          basculerActions={basculerActions}
        />
      ) : (
        <TableBureau
          {...proprietesTable}
          modifier={droits.peutEcrire ? modifier : undefined}
          alignement={documents.alignement}
        />
      )}

      {/* Après le tableau et collée au bas de l'écran : cocher une ligne ne déplace aucune ligne. */}
      {selection.size > 0 && (
        <div class="barre-selection" role="region" aria-label="Sélection">
          <span>{selection.size} élément(s) sélectionné(s)</span>
          <span class="espaceur" />
          <button
            type="button"
            class="tandik-btn discret"
            onClick={() => changerSelection(new Set())}
          >
            Désélectionner
          </button>
          <BoutonTravail
            testId={`pdf-selection-${definition.id}`}
            enCours={documents.travail === 'pdf-selection'}
            bloque={documents.occupe !== ''}
            onClick={() => void documents.liste.exporterSelection()}
          >
            Exporter PDF sélection
          </BoutonTravail>
          {droits.peutSupprimer && (
            <button
              type="button"
              class="tandik-btn destructif"
              data-testid={`supprimer-selection-${definition.id}`}
              onClick={supprimerSelection}
            >
              Supprimer ({selection.size})
            </button>
          )}
        </div>
      )}
    </>
  );
}
