/** Suit la taille de la fenêtre : gabarit courant et classe du clavier virtuel sur la racine. */
import { useEffect, useState } from 'preact/hooks';
import { clavierVirtuelOuvert, gabaritDe, type Gabarit } from '../coquille/disposition';

const CLASSE_CLAVIER = 'tandik-kb-open';

function mesurerGabarit(): Gabarit {
  return gabaritDe({
    largeur: window.innerWidth,
    hauteur: window.innerHeight,
    pointeurGrossier: window.matchMedia('(pointer: coarse)').matches,
  });
}

function evaluerClavier(): void {
  const focus = document.activeElement;
  const ouvert = clavierVirtuelOuvert({
    largeur: window.innerWidth,
    hauteurFenetre: window.innerHeight,
    hauteurVisible: window.visualViewport?.height ?? window.innerHeight,
    baliseFocus: focus ? focus.tagName.toLowerCase() : '',
    typeFocus: focus instanceof HTMLInputElement ? focus.type.toLowerCase() : '',
  });
  document.documentElement.classList.toggle(CLASSE_CLAVIER, ouvert);
}

export function useDisposition(): Gabarit {
  const [gabarit, setGabarit] = useState<Gabarit>(mesurerGabarit);

  useEffect(() => {
    let minuterie: number | undefined;
    const surTaille = () => {
      setGabarit(mesurerGabarit());
      evaluerClavier();
    };
    // Le focus quitte un champ avant d'entrer dans le suivant : on laisse passer ce relais.
    const surSortieFocus = () => {
      window.clearTimeout(minuterie);
      minuterie = window.setTimeout(evaluerClavier, 40);
    };
    window.addEventListener('resize', surTaille);
    window.addEventListener('orientationchange', surTaille);
    window.visualViewport?.addEventListener('resize', surTaille);
    document.addEventListener('focusin', evaluerClavier);
    document.addEventListener('focusout', surSortieFocus);
    evaluerClavier();
    return () => {
      window.clearTimeout(minuterie);
      window.removeEventListener('resize', surTaille);
      window.removeEventListener('orientationchange', surTaille);
      window.visualViewport?.removeEventListener('resize', surTaille);
      document.removeEventListener('focusin', evaluerClavier);
      document.removeEventListener('focusout', surSortieFocus);
      document.documentElement.classList.remove(CLASSE_CLAVIER);
    };
  }, []);

  return gabarit;
}
