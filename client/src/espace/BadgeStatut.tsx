/** Statut affiché comme une pastille colorée. */
import { couleurStatut } from './couleurStatut';

export function BadgeStatut({ valeur, petit }: { valeur: string; petit?: boolean }) {
  if (!valeur) return null;
  return (
    <span class={`badge-statut statut-${couleurStatut(valeur)}${petit ? ' petit' : ''}`}>
      {valeur}
    </span>
  );
}
