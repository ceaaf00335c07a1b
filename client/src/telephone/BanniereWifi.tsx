/** État de la liaison d'un appareil secondaire avec l'appareil maître, au-dessus de l'en-tête. */
import { libelleRole } from '../acces/roles';
import type { ClientSecondaire } from './clientSecondaire';

export function BanniereWifi({ client }: { client: ClientSecondaire }) {
  const enAttente = client.nombreEnAttente;
  return (
    <div
      class={`banniere-wifi ${client.enLigne ? 'en-ligne' : 'hors-ligne'}`}
      data-testid="banniere-wifi-secondaire"
      role="status"
    >
      <span class="banniere-wifi-texte">
        <span data-testid="statut-wifi-secondaire">
          {client.enLigne ? 'Connecté au Wi-Fi équipe' : 'Hors ligne (brouillons locaux actifs)'}
        </span>
        {' · '}
        {client.compte?.nom_complet} ({libelleRole(client.compte?.role)})
        {enAttente > 0 && (
          <strong data-testid="compteur-brouillons-wifi">
            {' '}
            · {enAttente} opération(s) en attente
          </strong>
        )}
      </span>
      <span class="banniere-wifi-actions">
        <button
          type="button"
          class="tandik-btn"
          data-testid="btn-sync-wifi-maintenant"
          onClick={() => void client.synchroniser()}
        >
          Synchroniser
        </button>
        <button
          type="button"
          class="tandik-btn"
          data-testid="btn-deconnexion-wifi"
          onClick={() => void client.deconnecter()}
        >
          Déconnexion
        </button>
      </span>
    </div>
  );
}
