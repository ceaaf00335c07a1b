/**
 * Un `<dialog>` ouvert en modale dès son arrivée : le navigateur garde le focus dedans, rend le fond
 * inerte et traduit Échap en demande de fermeture. À sa disparition, le focus revient à l'élément
 * qui l'avait (le bouton qui l'a ouvert).
 */
import { useLayoutEffect, useRef } from 'preact/hooks';

/** `fermer` absent : la fermeture n'est pas permise pour l'instant (travail en cours), Échap ne fait rien. */
export function useDialogueModal(fermer: (() => void) | undefined) {
  const dialogue = useRef<HTMLDialogElement>(null);
  const fermerActuel = useRef(fermer);
  fermerActuel.current = fermer;

  useLayoutEffect(() => {
    const d = dialogue.current;
    if (!d) return;
    const precedent = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    if (!d.open) d.showModal();
    const annuler = (e: Event) => {
      // Non annulable (Échap répété sans geste de l'utilisateur) : « close » suit et s'en charge.
      if (!e.cancelable) return;
      e.preventDefault();
      fermerActuel.current?.();
    };
    // Fermé par le navigateur malgré tout : on le dit à l'appelant, ou on le rouvre s'il le faut.
    const apresFermeture = () => {
      if (fermerActuel.current) fermerActuel.current();
      else if (d.isConnected) d.showModal();
    };
    d.addEventListener('cancel', annuler);
    d.addEventListener('close', apresFermeture);
    return () => {
      d.removeEventListener('cancel', annuler);
      d.removeEventListener('close', apresFermeture);
      if (d.open) d.close();
      if (precedent?.isConnected) precedent.focus();
    };
  }, []);

  return dialogue;
}

/** Clic sur le voile (hors de la boîte elle-même) : la cible est le `<dialog>`, le point est dehors. */
export function clicSurLeVoile(e: MouseEvent): boolean {
  const d = e.currentTarget as HTMLElement;
  if (e.target !== d) return false;
  const r = d.getBoundingClientRect();
  return e.clientX < r.left || e.clientX > r.right || e.clientY < r.top || e.clientY > r.bottom;
}
