/** Ligne d'information de l'espace, annoncée aux technologies d'assistance, refermable. */
export function MessageInfo({
  message,
  fermer,
  testId = 'message-info-module',
}: {
  message: string;
  fermer: () => void;
  testId?: string;
}) {
  return (
    <div class="message-info" role="status" data-testid={testId} hidden={!message}>
      {message && (
        <>
          <span>{message}</span>
          <button
            type="button"
            class="tandik-btn discret petit"
            aria-label="Fermer le message"
            onClick={fermer}
          >
            Fermer
          </button>
        </>
      )}
    </div>
  );
}
