/**
 * Modifications de la file hors ligne refusées par l'appareil maître : la fiche, la raison, et
 * de quoi reprendre les valeurs dans un nouveau formulaire ou y renoncer.
 */
import { demanderCreation } from '../espace/creationDemandee';
import { libelleFiche } from '../noyau/libelleFiche';
import { useCoquille } from '../coquille/contexteCoquille';
import { catalogueModules } from '../noyau/catalogueModules';
import type { ClientSecondaire } from '../telephone/clientSecondaire';
import type { ModificationRefusee } from '../telephone/modificationsRefusees';

function nomDeLaFiche({ mutation }: ModificationRefusee): string {
  const id = mutation.record?.id ?? mutation.id ?? '';
  const nom = mutation.record ? libelleFiche(mutation.record) : '';
  return nom && nom !== id ? nom : `Fiche ${id.slice(0, 12)}`;
}

export function ModificationsRefusees({ client }: { client: ClientSecondaire }) {
  const { navigation, droits } = useCoquille();
  const refus = client.modificationsRefusees;
  if (refus.length === 0) return null;
  return (
    <section
      class="modifications-refusees"
      aria-labelledby="titre-modifications-refusees"
      data-testid="modifications-refusees"
    >
      <h2 id="titre-modifications-refusees">Modifications refusées</h2>
      <ul>
        {refus.map((r) => {
          const module = catalogueModules.find((m) => m.table === r.mutation.table);
          const fiche = r.mutation.record;
          return (
            <li key={r.mutation.op_uuid} data-testid="modification-refusee">
              <p>
                <strong>
                  {module?.nom ?? r.mutation.table} · {nomDeLaFiche(r)}
                </strong>
                {r.mutation.type === 'delete' ? ' (suppression)' : ''}
              </p>
              <p data-testid="raison-refus">{r.raison}</p>
              <p class="actions-refus">
                {module && fiche && droits.peutEcrire && (
                  <button
                    type="button"
                    class="tandik-btn"
                    data-testid="refus-recopier"
                    onClick={() => {
                      navigation.ouvrirModule(module.id);
                      demanderCreation(module.id, fiche);
                    }}
                  >
                    Recopier dans un nouveau formulaire
                  </button>
                )}
                <button
                  type="button"
                  class="tandik-btn discret"
                  data-testid="refus-ecarter"
                  onClick={() => client.ecarterRefus(r.mutation.op_uuid)}
                >
                  Écarter
                </button>
              </p>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
