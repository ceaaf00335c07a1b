/** Choix, une seule fois au démarrage, de la source des données de tout le client. */
import type { ClientSecondaire } from '../wifi/clientSecondaire';
import type { SourceDonnees } from './sourceDonnees';
import { sourceEnCache } from './sourceEnCache';
import { sourceDistante } from './sourceDistante';
import { sourceLocale } from './sourceLocale';

/** Sur un appareil secondaire, le client relié à l'appareil maître porte les données. */
export type Appareil =
  { appareil: 'principal' } | { appareil: 'secondaire'; client: ClientSecondaire };

export function choisirSourceDonnees(choix: Appareil): SourceDonnees {
  switch (choix.appareil) {
    case 'principal':
      return sourceEnCache(sourceLocale());
    case 'secondaire':
      return sourceDistante(choix.client, sourceLocale());
  }
}
