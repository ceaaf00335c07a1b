/** Panneau flottant d'un menu : voile cliquable, Échap pour fermer, focus sur la première entrée. */
import type { ComponentChildren } from 'preact';
import { useLayoutEffect, useRef } from 'preact/hooks';
import { Icone } from '../commun/Icone';

export function Tiroir({
  testId,
  libelle,
  position,
  fermer,
  children,
}: {
  testId: string;
  libelle: string;
  position: 'gauche' | 'bas';
  fermer: () => void;
  children: ComponentChildren;
}) {
  const panneau = useRef<HTMLElement>(null);

  // Avant la peinture : dès que le menu se voit, Échap le ferme et le focus y est.
  useLayoutEffect(() => {
    // Le focus revient, à la fermeture, au bouton qui a ouvert le menu.
    const precedent = document.activeElement as HTMLElement | null;
    panneau.current?.querySelector<HTMLElement>('button')?.focus();
    const surTouche = (e: KeyboardEvent) => {
      if (e.key === 'Escape') fermer();
    };
    window.addEventListener('keydown', surTouche);
    return () => {
      window.removeEventListener('keydown', surTouche);
      if (precedent?.isConnected) precedent.focus();
    };
  }, [fermer]);

  return (
    <div class={`tiroir-conteneur ${position}`}>
      <div class="voile" onClick={fermer} aria-hidden="true" />
      <nav ref={panneau} class="tiroir" data-testid={testId} aria-label={libelle}>
        {children}
      </nav>
    </div>
  );
}

export function SectionTiroir({ titre, children }: { titre: string; children: ComponentChildren }) {
  return (
    <section class="tiroir-section">
      <h2 class="tiroir-titre">{titre}</h2>
      <ul class="tiroir-liste">{children}</ul>
    </section>
  );
}

export function EntreeTiroir({
  icone,
  libelle,
  actif,
  testId,
  onClick,
}: {
  icone: string;
  libelle: string;
  actif?: boolean;
  testId?: string;
  onClick: () => void;
}) {
  return (
    <li>
      <button
        type="button"
        class="tiroir-entree"
        data-testid={testId}
        aria-current={actif ? 'page' : undefined}
        onClick={onClick}
      >
        <Icone nom={icone} />
        <span>{libelle}</span>
      </button>
    </li>
  );
}
