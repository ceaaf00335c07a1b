/** Aperçu d'un import CSV : ce que le fichier va créer, mettre à jour ou refuser, avant d'écrire. */
import { Modale } from '../commun/Modale';
import { lignesAEcrire, type PlanImport } from './planImport';
import { colonnesIgnorees, resumePlan } from './resumeImport';

/** Au-delà, la liste des lignes refusées se résume : le fichier est à reprendre dans le tableur. */
const REFUS_DETAILLES = 50;

export function DialogueImport({
  plan,
  nomModule,
  nomFichier,
  annuler,
  confirmer,
}: {
  plan: PlanImport;
  nomModule: string;
  nomFichier: string;
  annuler: () => void;
  confirmer: () => void;
}) {
  const nombre = lignesAEcrire(plan);
  const colonnes = colonnesIgnorees(plan);
  const autres = plan.refusees.length - REFUS_DETAILLES;
  return (
    <Modale libelle="Aperçu de l'import CSV" testId="apercu-import" fermer={annuler}>
      <h2 class="modale-titre">Aperçu de l'import CSV</h2>
      <p class="apercu-import-source">
        <strong>{nomFichier}</strong> dans « {nomModule} »
      </p>
      <p class="apercu-import-resume" data-testid="resume-import" role="status">
        {resumePlan(plan)}.
      </p>
      {plan.refusees.length > 0 && (
        <ul class="apercu-import-refus" data-testid="refus-import">
          {plan.refusees.slice(0, REFUS_DETAILLES).map((r) => (
            <li key={r.numero}>
              Ligne {r.numero} : {r.motif} — {r.detail}
            </li>
          ))}
          {autres > 0 && <li>… et {autres} autre(s) ligne(s) refusée(s).</li>}
        </ul>
      )}
      {colonnes && <p class="apercu-import-note">{colonnes}</p>}
      <p class="apercu-import-note">
        {nombre > 0
          ? 'Rien n’est encore écrit. Les mises à jour créent une nouvelle version de chaque fiche, inscrite au journal.'
          : 'Aucune fiche ne sera écrite.'}
      </p>
      <div class="modale-actions">
        <button type="button" class="tandik-btn" data-testid="annuler-import" onClick={annuler}>
          {nombre > 0 ? 'Annuler' : 'Fermer'}
        </button>
        {nombre > 0 && (
          <button
            type="button"
            class="tandik-btn primaire"
            data-testid="confirmer-import"
            onClick={confirmer}
          >
            Importer {nombre} ligne{nombre > 1 ? 's' : ''}
          </button>
        )}
      </div>
    </Modale>
  );
}
