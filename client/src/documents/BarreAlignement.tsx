/** Barre d'alignement : portée, alignements horizontal et vertical, marges de la cellule visée. */
import type { DefinitionModule } from '../noyau/definitions';
import {
  DENSITES,
  ID_ENTETE,
  resoudreAlignement,
  VALEURS_H,
  VALEURS_V,
  type PreferencesAlignement,
  type ReglageCellule,
} from './alignement';

export interface CibleAlignement {
  ficheId: string;
  cle: string;
  /** Numéro de ligne affiché (à partir de 1) ; absent pour un en-tête. */
  ligne?: number;
}

export type PorteeAlignement = 'cellule' | 'colonne';

const LIBELLES_H = { left: 'Gauche', center: 'Centré', right: 'Droite' } as const;
const LIBELLES_V = { top: 'Haut', middle: 'Milieu', bottom: 'Bas' } as const;
const LIBELLES_PAD = { compact: 'Compact', normal: 'Normal', confort: 'Confort' } as const;

export function libelleCible(definition: DefinitionModule, cible: CibleAlignement | null): string {
  if (!cible) return 'Cliquez sur une cellule du tableau';
  const libelle = definition.champs.find((c) => c.cle === cible.cle)?.libelle ?? cible.cle;
  return cible.ficheId === ID_ENTETE ? `En-tête · ${libelle}` : `Ligne ${cible.ligne} · ${libelle}`;
}

export function BarreAlignement({
  definition,
  preferences,
  cible,
  portee,
  changerPortee,
  appliquer,
  reinitialiser,
}: {
  definition: DefinitionModule;
  preferences: PreferencesAlignement;
  cible: CibleAlignement | null;
  portee: PorteeAlignement;
  changerPortee: (p: PorteeAlignement) => void;
  appliquer: (reglage: ReglageCellule) => void;
  reinitialiser: () => void;
}) {
  const type = definition.champs.find((c) => c.cle === cible?.cle)?.type ?? 'texte';
  const resolu = cible
    ? resoudreAlignement(preferences, cible.ficheId, cible.cle, type)
    : { h: 'left', v: 'middle', pad: preferences.densiteGlobale };
  const bouton = (
    groupe: string,
    valeur: string,
    libelle: string,
    presse: boolean,
    action: () => void,
    inactif = false,
  ) => (
    <button
      key={valeur}
      type="button"
      class={`tandik-btn petit${presse ? ' choisi' : ''}`}
      aria-pressed={presse}
      data-testid={`${groupe}-${valeur}`}
      disabled={inactif}
      onClick={action}
    >
      {libelle}
    </button>
  );
  return (
    <div
      class="barre-alignement"
      role="toolbar"
      aria-label="Alignement et espacement des cellules du tableau"
      data-testid="barre-alignement-cellules"
    >
      <span class="align-cible" data-testid="align-cible-label">
        {libelleCible(definition, cible)}
      </span>
      <div class="align-groupe">
        <span class="align-legende">Portée</span>
        {bouton('align-portee', 'cellule', 'Cellule', portee === 'cellule', () =>
          changerPortee('cellule'),
        )}
        {bouton('align-portee', 'colonne', 'Colonne', portee === 'colonne', () =>
          changerPortee('colonne'),
        )}
      </div>
      <div class="align-groupe">
        <span class="align-legende">Horizontal</span>
        {VALEURS_H.map((h) =>
          bouton('align-h', h, LIBELLES_H[h], resolu.h === h, () => appliquer({ h }), !cible),
        )}
      </div>
      <div class="align-groupe">
        <span class="align-legende">Vertical</span>
        {VALEURS_V.map((v) =>
          bouton('align-v', v, LIBELLES_V[v], resolu.v === v, () => appliquer({ v }), !cible),
        )}
      </div>
      <div class="align-groupe">
        <span class="align-legende">Marges</span>
        {DENSITES.map((pad) =>
          bouton('align-pad', pad, LIBELLES_PAD[pad], resolu.pad === pad, () => appliquer({ pad })),
        )}
      </div>
      <button
        type="button"
        class="tandik-btn petit discret"
        data-testid="align-reset"
        onClick={reinitialiser}
      >
        Réinitialiser
      </button>
    </div>
  );
}
