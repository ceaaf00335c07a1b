/**
 * Bouton qui lance un travail long (PDF, CSV, sauvegarde…) : occupé et inactif tant que le travail
 * dure, avec une barre de progression passé une seconde. Il garde le focus (inactif par
 * `aria-disabled`), pour que le clavier le retrouve à la fin.
 */
import './boutonTravail.css';
import type { ComponentChildren } from 'preact';
import { useEffect, useState } from 'preact/hooks';

export const DELAI_PROGRESSION_MS = 1000;

/** Vrai quand `actif` l'est sans interruption depuis `delai` millisecondes. */
function useActifDepuis(actif: boolean, delai: number): boolean {
  const [atteint, setAtteint] = useState(false);
  useEffect(() => {
    setAtteint(false);
    if (!actif) return;
    const minuterie = setTimeout(() => setAtteint(true), delai);
    return () => clearTimeout(minuterie);
  }, [actif, delai]);
  return actif && atteint;
}

export function BoutonTravail({
  enCours,
  bloque,
  classe,
  testId,
  title,
  type = 'button',
  onClick,
  children,
}: {
  /** Le travail lancé par ce bouton dure encore. */
  enCours: boolean;
  /** Un autre travail dure : ce bouton attend qu'il finisse. */
  bloque?: boolean;
  classe?: string;
  testId?: string;
  title?: string;
  type?: 'button' | 'submit';
  onClick?: () => void;
  children: ComponentChildren;
}) {
  const long = useActifDepuis(enCours, DELAI_PROGRESSION_MS);
  return (
    <button
      type={type}
      class={`tandik-btn bouton-travail${enCours ? ' en-cours' : ''} ${classe ?? ''}`}
      data-testid={testId}
      title={title}
      disabled={bloque && !enCours}
      aria-disabled={enCours || undefined}
      aria-busy={enCours || undefined}
      onClick={(e) => {
        if (enCours) e.preventDefault();
        else onClick?.();
      }}
    >
      {enCours && <span class="indicateur-travail" aria-hidden="true" />}
      {children}
      {long && (
        <span class="progression-travail" data-testid="progression-travail" aria-hidden="true" />
      )}
    </button>
  );
}
