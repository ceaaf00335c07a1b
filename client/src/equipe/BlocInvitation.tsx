/**
 * Invitation affichée : code, et pendant le partage seulement le lien exact, le texte du message,
 * les copies, WhatsApp et le QR Code ; hors partage aucun téléphone ne pourrait ouvrir le lien.
 */
import { useMemo } from 'preact/hooks';
import { qrCodeSvg } from '../acces/qrCode';
import type { Invitation } from '../noyau/invitationStockee';
import { ouvrirWhatsApp } from '../documents/whatsapp';

async function copier(texte: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(texte);
  } catch {
    // Presse-papiers refusé : le texte reste affiché et sélectionnable.
  }
}

export function BlocInvitation({
  invitation,
  lien,
  message,
  signaler,
}: {
  invitation: Invitation;
  /** Lien sur l'adresse du serveur en marche ; vide quand le partage est arrêté. */
  lien: string;
  message: string;
  signaler: (message: string) => void;
}) {
  // Le dessin du QR Code ne suit que le lien, pas chaque frappe dans le formulaire voisin.
  const qr = useMemo(() => (lien ? qrCodeSvg(lien, 200) : ''), [lien]);
  return (
    <div class="bloc-invitation" data-testid="bloc-invitation">
      <div class="bloc-invitation-texte">
        <p>
          Code d'invitation 15 minutes :{' '}
          <strong class="code-invitation" data-testid="code-invitation-genere">
            {invitation.code}
          </strong>
        </p>
        {lien ? (
          <>
            <p>
              Lien exact :{' '}
              <code class="lien-invitation" data-testid="lien-invitation-genere">
                {lien}
              </code>
            </p>
            <pre class="message-invitation">{message}</pre>
            <div class="actions-invitation">
              <button
                type="button"
                class="tandik-btn"
                onClick={async () => {
                  await copier(lien);
                  signaler("Lien d'invitation exact copié dans le presse-papiers.");
                }}
              >
                Copier le lien
              </button>
              <button
                type="button"
                class="tandik-btn"
                onClick={async () => {
                  await copier(message);
                  signaler("Message d'invitation copié dans le presse-papiers.");
                }}
              >
                Copier l'invitation
              </button>
              <button
                type="button"
                class="tandik-btn primaire"
                onClick={async () =>
                  signaler((await ouvrirWhatsApp(message, invitation.telephone_whatsapp)).message)
                }
              >
                Envoyer sur WhatsApp
              </button>
            </div>
          </>
        ) : (
          <p class="texte-secondaire" data-testid="invitation-partage-requis">
            Démarrez le partage Wi-Fi pour afficher le lien et le QR code.
          </p>
        )}
      </div>
      {lien && (
        <figure class="qr-invitation">
          <img
            src={qr}
            width={176}
            height={176}
            alt={`QR Code invitation ${invitation.code}`}
            data-testid="qr-invitation-wifi"
          />
          <figcaption>Scanner pour rejoindre</figcaption>
        </figure>
      )}
    </div>
  );
}
