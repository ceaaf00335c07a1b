/**
 * Premier pas du démarrage : ce client est-il l'appareil maître ou un appareil secondaire qui
 * l'a ouvert depuis le serveur du réseau local ?
 */
import type { InfoHote } from './clientSecondaire';
import { requeteHoteWifi, texteDe, type Recuperer } from './requeteHoteWifi';

/** Le serveur du réseau local insère cette balise dans les pages qu'il sert aux autres appareils. */
export const SELECTEUR_MARQUEUR_WIFI = 'meta[name="tandik-wifi-host"]';

export type DetectionAppareil =
  { appareil: 'principal' } | { appareil: 'secondaire'; info: InfoHote };

export interface PageCourante {
  adresse: URL;
  marqueur: boolean;
  hotePresent: boolean;
  recuperer: Recuperer;
}

export async function detecterModeSecondaire(page: PageCourante): Promise<DetectionAppareil> {
  const invite = (page.adresse.searchParams.get('invite') ?? '').trim();
  const cheminRejoindre = page.adresse.pathname.includes('/rejoindre-equipe');
  const demandeRejoindre = cheminRejoindre || invite !== '';
  const principal: DetectionAppareil = { appareil: 'principal' };
  const info: InfoHote = { app_nom: '', app_version: '', structure_nom: '', revision: 0, invite };
  const secondaireSiDemande: DetectionAppareil = demandeRejoindre
    ? { appareil: 'secondaire', info }
    : principal;

  if (!demandeRejoindre && (page.hotePresent || !page.marqueur)) return principal;
  try {
    const { statut, corps, entetes } = await requeteHoteWifi(page.recuperer, '/api/wifi/info');
    if (statut < 200 || statut > 299) return secondaireSiDemande;
    if (!(entetes.get('Content-Type') ?? '').includes('application/json')) return principal;
    if (corps.mode_principal !== true) return secondaireSiDemande;
    return {
      appareil: 'secondaire',
      info: {
        app_nom: texteDe(corps.app_nom),
        app_version: texteDe(corps.app_version),
        structure_nom: texteDe(corps.structure_nom),
        revision: typeof corps.revision === 'number' ? corps.revision : 0,
        invite,
      },
    };
  } catch {
    return secondaireSiDemande;
  }
}
