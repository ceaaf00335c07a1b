/** Petit bouton de la barre d'outils de la visionneuse, marqué quand son choix est actif. */
import type { ComponentChildren } from 'preact';

export function BoutonOutilDoc({
  testId,
  choisi,
  children,
  ...attributs
}: {
  testId: string;
  choisi?: boolean;
  children: ComponentChildren;
  onClick: () => void;
  disabled?: boolean;
  title?: string;
  role?: 'radio';
  'aria-label'?: string;
  'aria-checked'?: boolean;
}) {
  return (
    <button
      type="button"
      class={`tandik-btn petit${choisi ? ' choisi' : ''}`}
      data-testid={testId}
      {...attributs}
    >
      {children}
    </button>
  );
}
