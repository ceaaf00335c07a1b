/** Ce que le cadre partage avec ses écrans : compte, droits, navigation, disposition et données. */
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { Compte } from '../acces/compte';
import type { DroitsRole } from '../acces/roles';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import type { Structure } from '../noyau/structure';
import type { ConflitSync } from '../synchronisation/conflitSync';
import type { ClientSecondaire } from '../wifi/clientSecondaire';
import type { PartageWifi } from '../wifi/partageWifi';
import type { DemandeSauvegarde } from '../sauvegarde/demandeSauvegarde';
import type { Gabarit } from './disposition';
import type { Theme } from './theme';
import type { Navigation } from './useNavigation';

export interface Coquille {
  /** Source des données choisie au démarrage : les écrans n'en connaissent pas d'autre. */
  donnees: SourceDonnees;
  compte: Compte;
  droits: DroitsRole;
  navigation: Navigation;
  gabarit: Gabarit;
  theme: Theme;
  basculerTheme: () => void;
  verrouiller: () => void;
  structure: Structure;
  /** Remplace l'identité tenue en mémoire : tableau de bord et documents la lisent aussitôt. */
  definirStructure: (structure: Structure) => void;
  /** Boîte de dialogue de sauvegarde ouverte, tenue ici pour que Retour la referme. */
  demandeSauvegarde: DemandeSauvegarde | null;
  demanderSauvegarde: (demande: DemandeSauvegarde | null) => void;
  /** Un cycle d'échange du partage Wi-Fi, fourni seulement quand le partage est actif. */
  cyclePartage?: () => Promise<void>;
  comptages: Record<string, number> | null;
  recompter: () => Promise<void>;
  modeFormation: boolean;
  /** « S'entraîner sur ce formulaire » et le départ d'un exercice : mode formation, puis le module. */
  entrainer: (moduleId: string) => void;
  quitterModeFormation: () => void;
  /** Partage Wi-Fi du poste principal, vivant tant que le client est ouvert. */
  partage: PartageWifi;
  /** Met des conflits en file ; `signaler` reçoit le message de chaque règlement. */
  ajouterConflits: (conflits: readonly ConflitSync[]) => void;
  /** Présent seulement sur un appareil secondaire : sa liaison avec l'appareil maître. */
  secondaire?: ClientSecondaire;
}

export const ContexteCoquille = createContext<Coquille | null>(null);

export function useCoquille(): Coquille {
  const coquille = useContext(ContexteCoquille);
  if (!coquille) throw new Error('Écran rendu hors du cadre de l’application');
  return coquille;
}
