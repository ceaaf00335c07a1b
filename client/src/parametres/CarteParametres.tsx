/** Une carte de l'écran des paramètres : ancre des onglets du téléphone et titre annoncé. */
import type { ComponentChildren } from 'preact';

export function CarteParametres({
  rubrique,
  titre,
  testId,
  children,
}: {
  rubrique: string;
  titre: string;
  testId?: string;
  children: ComponentChildren;
}) {
  return (
    <section
      id={`rubrique-${rubrique}`}
      class="tandik-card carte-parametres"
      aria-labelledby={`titre-${rubrique}`}
      data-testid={testId}
    >
      <h3 id={`titre-${rubrique}`} class="section-titre">
        {titre}
      </h3>
      {children}
    </section>
  );
}
