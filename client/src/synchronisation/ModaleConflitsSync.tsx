/** Choix entre la version locale et la version distante du premier conflit en attente. */
import './conflits.css';
import { useState } from 'preact/hooks';
import { Modale } from '../commun/Modale';
import type { ChoixConflit, ConflitSync } from './conflitSync';
import {
  lignesComparaison,
  nomFicheConflit,
  nomModuleDeTable,
  versionsConflit,
} from './comparaisonConflit';

export function ModaleConflitsSync({
  conflits,
  devise,
  telephone,
  resoudre,
  reporter,
}: {
  conflits: readonly ConflitSync[];
  devise: string;
  /** Sur téléphone, les deux versions se lisent l'une sous l'autre. */
  telephone: boolean;
  resoudre: (conflit: ConflitSync, choix: ChoixConflit) => Promise<void>;
  reporter: () => void;
}) {
  const [enCours, setEnCours] = useState(false);
  const conflit = conflits[0];
  if (!conflit) return null;
  const versions = versionsConflit(conflit);
  const choisir = async (choix: ChoixConflit) => {
    setEnCours(true);
    try {
      await resoudre(conflit, choix);
    } finally {
      setEnCours(false);
    }
  };
  const n = conflits.length;
  return (
    <Modale
      libelle="Résolution de conflit de synchronisation"
      testId="modal-conflits-sync"
      classe="modale-large modale-conflits"
      fermer={enCours ? undefined : reporter}
    >
      <h2 class="ecran-titre">
        Conflit de synchronisation ({n} restant{n > 1 ? 's' : ''})
      </h2>
      <p class="texte-secondaire">
        Module : {nomModuleDeTable(conflit.table)} · Fiche {nomFicheConflit(conflit)}{' '}
        <span class="badge-statut petit statut-orange">
          {conflit.source === 'paquet'
            ? 'Conflit paquet local (.json)'
            : 'Conflit Wi-Fi (HTTP 409)'}
        </span>
      </p>
      <p>
        Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous
        et choisissez la version à conserver : aucune donnée n'est écrasée silencieusement.
      </p>
      <div class="table-defilante">
        <table class={`table-equipe table-conflit${telephone ? ' en-pile' : ''}`}>
          <thead>
            <tr>
              <th scope="col">Champ</th>
              <th scope="col">Ma version locale (v{versions.locale})</th>
              <th scope="col">Version de l'autre appareil (v{versions.distante})</th>
            </tr>
          </thead>
          <tbody>
            {lignesComparaison(conflit, devise).map((l) => (
              <tr key={l.cle} class={l.differe ? 'ligne-differente' : undefined}>
                <th scope="row">{l.libelle}</th>
                <td data-libelle={`Ma version locale (v${versions.locale})`}>{l.local}</td>
                <td data-libelle={`Version de l'autre appareil (v${versions.distante})`}>
                  {l.distant}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <div class="actions-conflit">
        <button type="button" class="tandik-btn" disabled={enCours} onClick={reporter}>
          Reporter
        </button>
        <button
          type="button"
          class="tandik-btn"
          data-testid="conflit-prendre-distant"
          disabled={enCours}
          onClick={() => void choisir('distant')}
        >
          Prendre la version distante
        </button>
        <button
          type="button"
          class="tandik-btn primaire"
          data-testid="conflit-garder-local"
          disabled={enCours}
          onClick={() => void choisir('local')}
        >
          Garder ma version locale
        </button>
      </div>
    </Modale>
  );
}
