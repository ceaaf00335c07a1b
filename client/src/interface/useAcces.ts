/** Abonne un composant à l'état d'accès (compte courant, verrouillage). */
import { useEffect, useState } from 'preact/hooks';
import { abonnerAcces, lireEtatAcces, type EtatAcces } from '../acces/session';

export function useAcces(): EtatAcces {
  const [etat, setEtat] = useState(lireEtatAcces);
  useEffect(() => abonnerAcces(() => setEtat(lireEtatAcces())), []);
  return etat;
}
