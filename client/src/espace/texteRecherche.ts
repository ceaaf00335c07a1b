/**
 * Texte de recherche d'une fiche : toutes ses valeurs, sans accents ni casse. Il ne change
 * qu'avec la fiche, d'où un calcul unique par fiche, fait si possible pendant les temps morts
 * qui suivent le chargement pour que la première frappe n'ait plus à le payer.
 */
import type { Fiche } from '../noyau/fiche';
import { normaliser } from '../commun/normalisation';

const textes = new WeakMap<Fiche, string>();

export function texteRecherche(fiche: Fiche): string {
  let texte = textes.get(fiche);
  if (texte === undefined) {
    texte = normaliser(
      Object.values(fiche)
        .map((valeur) => String(valeur))
        .join(' '),
    );
    textes.set(fiche, texte);
  }
  return texte;
}

interface Echeance {
  timeRemaining(): number;
}

/** Sans `requestIdleCallback` (certains moteurs), des tranches de 8 ms entre deux tâches. */
function auRepos(travail: (echeance: Echeance) => void): () => void {
  if (typeof requestIdleCallback === 'function') {
    const demande = requestIdleCallback(travail);
    return () => cancelIdleCallback(demande);
  }
  const minuterie = setTimeout(() => {
    const debut = performance.now();
    travail({ timeRemaining: () => Math.max(0, 8 - (performance.now() - debut)) });
  }, 0);
  return () => clearTimeout(minuterie);
}

/** Prépare les textes pendant les temps morts ; rend de quoi l'interrompre. */
export function preparerTextesRecherche(fiches: readonly Fiche[]): () => void {
  let suivante = 0;
  const tranche = (echeance: Echeance) => {
    while (suivante < fiches.length && echeance.timeRemaining() > 1) {
      // Par paquets : consulter l'horloge à chaque fiche coûterait plus que le texte lui-même.
      const fin = Math.min(fiches.length, suivante + 200);
      for (; suivante < fin; suivante++) texteRecherche(fiches[suivante]);
    }
    if (suivante < fiches.length) annuler = auRepos(tranche);
  };
  let annuler = auRepos(tranche);
  return () => annuler();
}
