/** Carte du partage Wi-Fi : pastille d'état, bascule et appareils secondaires connectés. */
import { libelleRole } from '../acces/roles';
import { Icone } from '../commun/Icone';
import type { EtatServeurWifi, SessionWifi } from '../partage/etatServeurWifi';

const deux = (n: number) => String(n).padStart(2, '0');

function heureLocale(ms: number): string {
  const d = new Date(ms);
  return `${deux(d.getHours())}:${deux(d.getMinutes())}:${deux(d.getSeconds())}`;
}

export const libelleAppareil = (s: SessionWifi) => `${s.identifiant} (${s.device_label})`;

export function CartePartageWifi({
  etat,
  message,
  occupe,
  basculer,
  revoquer,
}: {
  etat: EtatServeurWifi;
  message: string;
  occupe: boolean;
  basculer: () => void;
  revoquer: (session: SessionWifi) => void;
}) {
  return (
    <section class="tandik-card carte-equipe" aria-labelledby="titre-partage-wifi">
      <div class="carte-equipe-entete">
        <div>
          <h2 id="titre-partage-wifi" class="ecran-titre">
            Partage Wi-Fi local multi-appareils
          </h2>
          <p class="texte-secondaire">
            Transformez ce poste principal en serveur Wi-Fi local (zéro cloud). Vos collaborateurs
            se connectent via leur navigateur ou QR Code sur le même réseau Wi-Fi.
          </p>
        </div>
        <span
          class={`badge-statut ${etat.actif ? 'statut-green' : 'statut-gray'}`}
          data-testid="badge-serveur-wifi"
        >
          {etat.actif ? `Actif · ${etat.url_base}` : 'Serveur Wi-Fi arrêté'}
        </span>
      </div>
      <button
        type="button"
        class={`tandik-btn ${etat.actif ? 'destructif' : 'primaire'}`}
        data-testid="btn-toggle-wifi"
        disabled={occupe}
        onClick={basculer}
      >
        <Icone nom="equipe" />
        {etat.actif ? 'Arrêter le partage Wi-Fi' : 'Activer le partage Wi-Fi local'}
      </button>
      <p class="message-equipe" data-testid="message-equipe" role="status" aria-live="polite">
        {message}
      </p>
      {etat.actif && (
        <div class="appareils-connectes">
          <h3>Appareils secondaires connectés ({etat.sessions.length})</h3>
          {etat.sessions.length === 0 ? (
            <p class="texte-secondaire">
              Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et
              partagez-lui son QR Code ou son lien d'invitation (15 min).
            </p>
          ) : (
            <div class="table-defilante">
              <table class="table-equipe">
                <thead>
                  <tr>
                    <th scope="col">Collaborateur</th>
                    <th scope="col">Rôle</th>
                    <th scope="col">Appareil</th>
                    <th scope="col">Dernière activité</th>
                    <th scope="col">Action</th>
                  </tr>
                </thead>
                <tbody>
                  {etat.sessions.map((s) => (
                    <tr key={s.token}>
                      <td data-libelle="Collaborateur">
                        {s.nom_complet} ({s.identifiant})
                      </td>
                      <td data-libelle="Rôle">{libelleRole(s.role)}</td>
                      <td data-libelle="Appareil">{s.device_label}</td>
                      <td class="nowrap" data-libelle="Dernière activité">
                        {heureLocale(s.derniere_activite_ms)}
                      </td>
                      <td data-libelle="Action">
                        <button
                          type="button"
                          class="tandik-btn destructif"
                          onClick={() => revoquer(s)}
                        >
                          Révoquer cet appareil
                        </button>
                      </td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </div>
      )}
    </section>
  );
}
