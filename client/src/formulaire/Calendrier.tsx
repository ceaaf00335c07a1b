/** Calendrier d'un champ date : décennies, listes de mois et d'années, grille du lundi au dimanche. */
import { useState } from 'preact/hooks';
import { JOURS_SEMAINE, NOMS_MOIS } from '../noyau/dates';
import {
  anneesDuCalendrier,
  avancerDecennie,
  grilleDuMois,
  reculerDecennie,
} from './grilleCalendrier';

const ANNEES = anneesDuCalendrier();

export function Calendrier({
  identifiant,
  libelle,
  moisInitial,
  anneeInitiale,
  jourMarque,
  choisir,
  aujourdhui,
  systeme,
  fermer,
}: {
  identifiant: string;
  libelle: string;
  moisInitial: number;
  anneeInitiale: number;
  /** Jour de la valeur valide du champ, quand elle tombe dans le mois affiché. */
  jourMarque: (mois: number, annee: number) => number | null;
  choisir: (jour: number, mois: number, annee: number) => void;
  aujourdhui: () => void;
  systeme: () => void;
  fermer: () => void;
}) {
  const [mois, setMois] = useState(moisInitial);
  const [annee, setAnnee] = useState(anneeInitiale);
  const marque = jourMarque(mois, annee);
  // Une valeur hors de la liste (2099 par exemple) reste affichable le temps de la parcourir.
  const annees = ANNEES.includes(annee) ? ANNEES : [...ANNEES, annee].sort((a, b) => a - b);

  return (
    <div
      class="calendrier tandik-card"
      role="dialog"
      aria-label={`Calendrier ${libelle}`}
      data-testid={`calendrier-popover-${identifiant}`}
    >
      <div class="calendrier-navigation">
        <button
          type="button"
          class="tandik-btn discret calendrier-decennie"
          title="Reculer de 10 ans"
          data-testid={`cal-decennie-moins-${identifiant}`}
          onClick={() => setAnnee(reculerDecennie(annee))}
        >
          -10a
        </button>
        <select
          aria-label="Mois"
          data-testid={`cal-mois-${identifiant}`}
          value={String(mois)}
          onChange={(e) => setMois(Number(e.currentTarget.value))}
        >
          {NOMS_MOIS.map((nom, i) => (
            <option key={nom} value={String(i + 1)}>
              {nom}
            </option>
          ))}
        </select>
        <select
          aria-label="Année"
          data-testid={`cal-annee-${identifiant}`}
          value={String(annee)}
          onChange={(e) => setAnnee(Number(e.currentTarget.value))}
        >
          {annees.map((a) => (
            <option key={a} value={String(a)}>
              {a}
            </option>
          ))}
        </select>
        <button
          type="button"
          class="tandik-btn discret calendrier-decennie"
          title="Avancer de 10 ans"
          data-testid={`cal-decennie-plus-${identifiant}`}
          onClick={() => setAnnee(avancerDecennie(annee))}
        >
          +10a
        </button>
      </div>
      <div class="calendrier-grille" role="grid">
        {JOURS_SEMAINE.map((jour) => (
          <span key={jour} class="calendrier-tete" role="columnheader">
            {jour}
          </span>
        ))}
        {grilleDuMois(annee, mois).map((jour, i) =>
          jour === null ? (
            <span key={`vide-${i}`} />
          ) : (
            <button
              key={jour}
              type="button"
              class={`calendrier-jour${jour === marque ? ' choisi' : ''}`}
              aria-pressed={jour === marque}
              onClick={() => choisir(jour, mois, annee)}
            >
              {jour}
            </button>
          ),
        )}
      </div>
      <div class="calendrier-pied">
        <button type="button" class="tandik-btn discret" onClick={aujourdhui}>
          Aujourd'hui
        </button>
        <button
          type="button"
          class="tandik-btn discret"
          title="Sélecteur système"
          onClick={systeme}
        >
          Système
        </button>
        <button type="button" class="tandik-btn" onClick={fermer}>
          Fermer
        </button>
      </div>
    </div>
  );
}
