/** Racine de l'interface ; les écrans arrivent avec le reste du client. */
export function Application() {
  return (
    <main class="chargement" data-testid="chargement" aria-live="polite">
      <img class="chargement-logo" src="./medias/logos/logo.svg" alt="" width={96} height={96} />
      <p>Chargement de TANDIK Rodarev OD Aze...</p>
    </main>
  );
}
