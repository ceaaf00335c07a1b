/** Orientation mémorisée de chaque type de document, relue à chaque entrée dans l'écran. */
import { useState } from 'preact/hooks';
import {
  lireOrientations,
  memoriserOrientation,
  nomOrientation,
  reinitialiserOrientations,
  type TypeDocument,
} from '../documents/orientation';
import { SelecteurOrientation } from '../documents/SelecteurOrientation';
import { CarteParametres } from './CarteParametres';

const LIGNES: { type: TypeDocument; libelle: string; confirmation: string }[] = [
  {
    type: 'fiche',
    libelle: 'Fiches individuelles',
    confirmation: 'Orientation des fiches individuelles enregistrée',
  },
  {
    type: 'liste',
    libelle: 'États récapitulatifs & tableaux',
    confirmation: 'Orientation des états récapitulatifs enregistrée',
  },
  {
    type: 'vierge',
    libelle: 'Fiches vierges terrain (PDF)',
    confirmation: 'Orientation des fiches vierges enregistrée',
  },
];

export function CarteOrientation({ signaler }: { signaler: (message: string) => void }) {
  const [orientations, setOrientations] = useState(() => lireOrientations());

  return (
    <CarteParametres
      rubrique="orientation"
      titre="Orientation par défaut des impressions et exports PDF"
      testId="bloc-orientation-parametres"
    >
      <p class="texte-secondaire">
        Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et
        fichiers PDF. Vous pouvez aussi la modifier à tout moment juste avant d'imprimer ou
        d'exporter.
      </p>
      <ul class="liste-orientations">
        {LIGNES.map((ligne) => (
          <li key={ligne.type} class="ligne-orientation">
            <span class="libelle-orientation">{ligne.libelle}</span>
            <SelecteurOrientation
              prefixe={`param-orientation-${ligne.type}`}
              type={ligne.type}
              valeur={orientations[ligne.type]}
              changer={(o) => {
                setOrientations(memoriserOrientation(ligne.type, o));
                signaler(`${ligne.confirmation} : ${nomOrientation(o)}.`);
              }}
            />
          </li>
        ))}
      </ul>
      <div class="actions-parametres">
        <button
          type="button"
          class="tandik-btn"
          data-testid="btn-reset-orientation"
          onClick={() => {
            setOrientations(reinitialiserOrientations());
            signaler(
              'Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).',
            );
          }}
        >
          Rétablir les recommandations (Portrait / Paysage)
        </button>
      </div>
    </CarteParametres>
  );
}
