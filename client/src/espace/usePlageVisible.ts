/** Suit le défilement de la page pour ne dessiner que les lignes visibles d'un tableau. */
import type { RefObject } from 'preact';
import { useCallback, useEffect, useLayoutEffect, useState } from 'preact/hooks';
import { plageVisible, type Plage } from './plageVisible';

const MARGE_LIGNES = 12;

export function usePlageVisible(
  corps: RefObject<HTMLElement>,
  nombre: number,
  hauteurLigne: number,
): Plage {
  const [plage, setPlage] = useState<Plage>(() => ({
    debut: 0,
    fin: Math.min(nombre, Math.ceil(window.innerHeight / hauteurLigne) + MARGE_LIGNES),
  }));

  const mesurer = useCallback(() => {
    const element = corps.current;
    if (!element) return;
    const suivante = plageVisible(
      nombre,
      hauteurLigne,
      element.getBoundingClientRect().top,
      window.innerHeight,
      MARGE_LIGNES,
    );
    setPlage((p) => (p.debut === suivante.debut && p.fin === suivante.fin ? p : suivante));
  }, [corps, nombre, hauteurLigne]);

  useLayoutEffect(mesurer, [mesurer]);

  useEffect(() => {
    let image = 0;
    const planifier = () => {
      if (image) return;
      image = requestAnimationFrame(() => {
        image = 0;
        mesurer();
      });
    };
    window.addEventListener('scroll', planifier, { passive: true });
    window.addEventListener('resize', planifier);
    return () => {
      cancelAnimationFrame(image);
      window.removeEventListener('scroll', planifier);
      window.removeEventListener('resize', planifier);
    };
  }, [mesurer]);

  return plage;
}
