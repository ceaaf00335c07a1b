/**
 * Boîte de dialogue modale de l'espace : voile, focus sur la première action ; une boîte qui se
 * ferme d'un clic dehors se ferme aussi par Échap.
 */
import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';

export function Modale({
  libelle,
  testId,
  classe,
  fermerDehors,
  children,
}: {
  libelle: string;
  testId: string;
  classe?: string;
  fermerDehors?: () => void;
  children: ComponentChildren;
}) {
  const boite = useRef<HTMLDivElement>(null);
  useEffect(() => {
    boite.current?.querySelector<HTMLElement>('[data-focus-initial], button')?.focus();
  }, []);
  return (
    <div
      class="modale-fond"
      onMouseDown={(e) => {
        if (fermerDehors && e.target === e.currentTarget) fermerDehors();
      }}
      onKeyDown={(e) => {
        if (fermerDehors && e.key === 'Escape') fermerDehors();
      }}
    >
      <div
        ref={boite}
        class={`modale tandik-card ${classe ?? ''}`}
        role="dialog"
        aria-modal="true"
        aria-label={libelle}
        data-testid={testId}
      >
        {children}
      </div>
    </div>
  );
}
