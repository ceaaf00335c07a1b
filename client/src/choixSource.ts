/** Choix, une seule fois au démarrage, de la source des données de tout le client. */
import type { ClientSecondaire } from './telephone/clientSecondaire';
import type { SourceDonnees } from './donnees/sourceDonnees';
import { sourceEnCache } from './donnees/sourceEnCache';
import { sourceDistante } from './telephone/sourceDistante';
import { sourceLocale } from './donnees/sourceLocale';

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
