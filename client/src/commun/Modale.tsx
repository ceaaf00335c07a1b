/**
 * Boîte de dialogue modale de l'application : focus gardé dedans, fond inerte, Échap pour fermer,
 * focus sur la première action ; certaines se ferment aussi d'un clic sur le voile.
 */
import type { ComponentChildren } from 'preact';
import { useLayoutEffect } from 'preact/hooks';
import { clicSurLeVoile, useDialogueModal } from './useDialogueModal';

export function Modale({
  libelle,
  testId,
  classe,
  fermer,
  fermerDehors,
  children,
}: {
  libelle: string;
  testId: string;
  classe?: string;
  /** Échap (et le voile avec `fermerDehors`) ; absent pendant un travail qui ne s'interrompt pas. */
  fermer: (() => void) | undefined;
  fermerDehors?: boolean;
  children: ComponentChildren;
}) {
  const boite = useDialogueModal(fermer);
  // Sans défilement : une longue boîte s'ouvre sur son titre, même si sa première action est en bas.
  useLayoutEffect(() => {
    boite.current
      ?.querySelector<HTMLElement>('[data-focus-initial], button')
      ?.focus({ preventScroll: true });
    boite.current?.scrollTo(0, 0);
  }, [boite]);
  return (
    <dialog
      ref={boite}
      class={`modale tandik-card ${classe ?? ''}`}
      aria-label={libelle}
      data-testid={testId}
      onMouseDown={(e) => {
        if (fermerDehors && fermer && clicSurLeVoile(e)) fermer();
      }}
    >
      {children}
    </dialog>
  );
}
