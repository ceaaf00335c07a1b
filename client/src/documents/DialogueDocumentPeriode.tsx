/** Choix du mois ou de l'année d'un document, puis sa production suivie d'une barre et d'« Annuler ». */
import { useState } from 'preact/hooks';
import { Modale } from '../commun/Modale';

export interface ChoixPeriode {
  valeur: string;
  libelle: string;
}

export interface SuiviProduction {
  texte: string;
  /** Part faite, de 0 à 1 ; `null` tant qu'elle ne se mesure pas (lecture, mise en page). */
  part: number | null;
}

export function DialogueDocumentPeriode({
  titre,
  libelleChoix,
  choix,
  formats,
  suivi,
  statut,
  produire,
  annuler,
  fermer,
}: {
  titre: string;
  libelleChoix: string;
  choix: readonly ChoixPeriode[];
  formats: readonly ('pdf' | 'csv')[];
  suivi: SuiviProduction | null;
  statut: string;
  produire: (valeur: string, format: 'pdf' | 'csv') => void;
  annuler: () => void;
  fermer: () => void;
}) {
  const [valeur, setValeur] = useState(choix[0]?.valeur ?? '');
  return (
    <Modale
      libelle={titre}
      testId="dialogue-document-periode"
      classe="modale-document-periode"
      fermer={suivi ? undefined : fermer}
    >
      <div class="modale-entete">
        <h2 class="modale-titre">{titre}</h2>
        <button type="button" class="tandik-btn discret" disabled={!!suivi} onClick={fermer}>
          Fermer
        </button>
      </div>
      <label class="choix-periode">
        <span>{libelleChoix}</span>
        <select
          data-testid="document-choix-periode"
          data-focus-initial
          value={valeur}
          disabled={!!suivi}
          onChange={(e) => setValeur(e.currentTarget.value)}
        >
          {choix.map((c) => (
            <option key={c.valeur} value={c.valeur}>
              {c.libelle}
            </option>
          ))}
        </select>
      </label>
      {suivi ? (
        <div class="suivi-production" role="status" data-testid="document-suivi">
          <p>{suivi.texte}</p>
          <progress
            data-testid="document-progression"
            max={1}
            value={suivi.part ?? undefined}
            aria-label={suivi.texte}
          />
          <button type="button" class="tandik-btn" data-testid="document-annuler" onClick={annuler}>
            Annuler
          </button>
        </div>
      ) : (
        <div class="modale-actions">
          {formats.map((format) => (
            <button
              key={format}
              type="button"
              class={`tandik-btn${format === 'pdf' ? ' primaire' : ''}`}
              data-testid={`document-produire-${format}`}
              disabled={valeur === ''}
              onClick={() => produire(valeur, format)}
            >
              {format === 'pdf' ? 'Créer le PDF' : 'Exporter CSV'}
            </button>
          ))}
        </div>
      )}
      {statut && !suivi && (
        <p class="texte-secondaire" role="status" data-testid="document-statut">
          {statut}
        </p>
      )}
    </Modale>
  );
}
