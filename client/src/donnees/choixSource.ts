/** Choix, une seule fois au démarrage, de la source des données de tout le client. */
import type { SourceDonnees } from './sourceDonnees';
import { sourceEnCache } from './sourceEnCache';
import { sourceLocale } from './sourceLocale';

/** Le serveur du réseau local insère cette balise dans les pages qu'il sert aux autres appareils. */
export const SELECTEUR_MARQUEUR_WIFI = 'meta[name="tandik-wifi-host"]';

export type Appareil = 'principal' | 'secondaire';

export function appareilDeLaPage(page: ParentNode): Appareil {
  return page.querySelector(SELECTEUR_MARQUEUR_WIFI) ? 'secondaire' : 'principal';
}

export function choisirSourceDonnees(appareil: Appareil): SourceDonnees {
  switch (appareil) {
    case 'principal':
      return sourceEnCache(sourceLocale());
    case 'secondaire':
      // La source distante (routes du réseau local et file hors ligne) prendra cette place ;
      // d'ici là, un appareil secondaire travaille sur sa propre base comme aujourd'hui.
      return sourceLocale();
  }
}
