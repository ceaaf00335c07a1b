/** Attente restante pour un identifiant, relue chaque seconde tant qu'elle court. */
import { useEffect, useState } from 'preact/hooks';
import { attenteRestanteMs } from './attentePin';
import { stockageLocal } from '../commun/stockageNavigateur';

const restante = (identifiant: string) =>
  attenteRestanteMs(stockageLocal(), identifiant, Date.now());

/** `essais` change après chaque tentative : l'attente qu'elle a pu imposer est relue. */
export function useAttentePin(identifiant: string, essais: number): number {
  const [ms, setMs] = useState(() => restante(identifiant));
  useEffect(() => {
    setMs(restante(identifiant));
    const minuterie = window.setInterval(() => {
      const reste = restante(identifiant);
      setMs(reste);
      if (reste === 0) window.clearInterval(minuterie);
    }, 1000);
    return () => window.clearInterval(minuterie);
  }, [identifiant, essais]);
  return ms;
}
