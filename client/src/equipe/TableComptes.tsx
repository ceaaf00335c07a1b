/** Comptes de l'appareil : rôle, premier accès, statut, invitation et révocation. */
import type { Compte } from '../noyau/compte';
import { libelleRole } from '../acces/roles';

export function TableComptes({
  comptes,
  occupe,
  inviter,
  basculer,
}: {
  comptes: Compte[];
  occupe: boolean;
  inviter: (compte: Compte) => void;
  basculer: (compte: Compte) => void;
}) {
  return (
    <div class="table-defilante">
      <table class="table-equipe" data-testid="table-comptes">
        <thead>
          <tr>
            <th scope="col">Identifiant</th>
            <th scope="col">Nom</th>
            <th scope="col">Rôle</th>
            <th scope="col" class="centre">
              Premier accès
            </th>
            <th scope="col" class="centre">
              Statut
            </th>
            <th scope="col" class="centre">
              Actions
            </th>
          </tr>
        </thead>
        <tbody>
          {comptes.map((c) => {
            const maitre = c.role === 'proprietaire';
            return (
              <tr key={c.id} data-identifiant={c.identifiant}>
                <td data-libelle="Identifiant">{c.identifiant}</td>
                <td data-libelle="Nom">{c.nom_complet}</td>
                <td data-libelle="Rôle">{libelleRole(c.role)}</td>
                <td class="centre" data-libelle="Premier accès">
                  {maitre ? (
                    '—'
                  ) : (
                    <span
                      class={`badge-statut petit ${c.premier_acces ? 'statut-orange' : 'statut-green'}`}
                    >
                      {c.premier_acces ? 'À personnaliser' : 'Personnalisé'}
                    </span>
                  )}
                </td>
                <td class="centre" data-libelle="Statut">
                  <span class={`badge-statut petit ${c.actif ? 'statut-green' : 'statut-red'}`}>
                    {c.actif ? 'Actif' : 'Révoqué'}
                  </span>
                </td>
                <td class="centre" data-libelle="Actions">
                  {maitre ? (
                    <span class="texte-secondaire">Maître</span>
                  ) : (
                    <div class="actions-compte">
                      {c.actif && (
                        <button
                          type="button"
                          class="tandik-btn"
                          disabled={occupe}
                          onClick={() => inviter(c)}
                        >
                          Inviter (15 min)
                        </button>
                      )}
                      <button
                        type="button"
                        class={`tandik-btn${c.actif ? ' destructif' : ''}`}
                        disabled={occupe}
                        onClick={() => basculer(c)}
                      >
                        {c.actif ? 'Révoquer' : 'Réactiver'}
                      </button>
                    </div>
                  )}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
