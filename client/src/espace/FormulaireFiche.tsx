/** Formulaire généré d'une fiche : champs disposés en lignes, calculs en direct, erreurs par champ. */
import type { ComponentChildren } from 'preact';
import { useMemo } from 'preact/hooks';
import { CelluleChamp } from '../formulaire/CelluleChamp';
import { colonnesTelephone } from '../formulaire/colonnesTelephone';
import { disposerLignes, regrouperParLigne } from '../formulaire/dispositionLignes';
import { deriverLibelle } from '../formulaire/libelleDerive';
import type { DefinitionModule } from '../noyau/definitions';
import { ChampSaisie, type ReferenceChamp } from './ChampSaisie';

export function FormulaireFiche({
  definition,
  valeurs,
  erreurs,
  devise,
  nomEdition,
  enregistrement,
  telephone,
  entrainer,
  references,
  avertissement,
  changer,
  enregistrer,
  annuler,
}: {
  definition: DefinitionModule;
  valeurs: Record<string, unknown>;
  erreurs: Record<string, string>;
  devise: string;
  /** Fiche modifiée, nommée par sa référence ; `null` pour une création. */
  nomEdition: string | null;
  enregistrement: boolean;
  telephone: boolean;
  /** Création hors entraînement seulement. */
  entrainer?: () => void;
  references: Record<string, ReferenceChamp>;
  /** Mise en garde qui ne bloque pas l'enregistrement, montrée avec les boutons. */
  avertissement?: ComponentChildren;
  changer: (cle: string, valeur: unknown) => void;
  enregistrer: () => void;
  annuler: () => void;
}) {
  const disposition = useMemo(() => disposerLignes(definition.champs), [definition]);
  const lignes = useMemo(
    () => regrouperParLigne(definition.champs, disposition),
    [definition, disposition],
  );
  const colonnes = useMemo(
    () => colonnesTelephone(definition.champs, devise),
    [definition, devise],
  );
  const derives = useMemo(
    () => Object.fromEntries(definition.champs.map((c) => [c.cle, deriverLibelle(c, devise)])),
    [definition, devise],
  );

  return (
    <form
      class="formulaire-fiche"
      data-testid={`formulaire-${definition.id}`}
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        enregistrer();
      }}
    >
      <header class="formulaire-entete">
        <h2 class="ecran-titre">
          {nomEdition === null
            ? `Nouvelle fiche — ${definition.objetCentral}`
            : `Modifier — ${definition.objetCentral} ${nomEdition}`.trim()}
        </h2>
        <div class="formulaire-outils">
          {entrainer && (
            <button type="button" class="tandik-btn discret" onClick={entrainer}>
              S'entraîner sur ce formulaire
            </button>
          )}
          {!telephone && (
            <button type="button" class="tandik-btn" onClick={annuler}>
              Retour à la liste
            </button>
          )}
        </div>
      </header>
      <div class="grille-formulaire">
        {lignes.map((ligne) => (
          <div key={ligne[0].cle} class="ligne-formulaire">
            {ligne.map((champ) => (
              <CelluleChamp
                key={champ.cle}
                disposition={disposition[champ.cle]}
                colonne={colonnes[champ.cle] ?? 'full'}
                pleineLargeurSansPart={!champ.court}
              >
                <ChampSaisie
                  champ={champ}
                  derive={derives[champ.cle]}
                  valeur={valeurs[champ.cle]}
                  erreur={erreurs[champ.cle]}
                  devise={devise}
                  compact={disposition[champ.cle]?.profil === 'compact'}
                  reference={references[champ.cle]}
                  changer={(valeur) => changer(champ.cle, valeur)}
                />
              </CelluleChamp>
            ))}
          </div>
        ))}
      </div>
      <div class={telephone ? 'formulaire-actions collantes' : 'formulaire-actions'}>
        {/* Près des boutons, donc sous les yeux sur téléphone où la barre reste collée en bas. */}
        {avertissement}
        <button type="button" class="tandik-btn" onClick={annuler}>
          Annuler
        </button>
        <button
          type="submit"
          class="tandik-btn primaire"
          data-testid="bouton-enregistrer"
          disabled={enregistrement}
        >
          {nomEdition === null ? 'Enregistrer' : 'Mettre à jour'}
        </button>
      </div>
    </form>
  );
}
