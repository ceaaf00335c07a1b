/** Copie complète des données réelles remise à l'hôte pour les appareils secondaires. */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { lireTablesReelles } from '../donnees/tablesReelles';
import { infosApplication } from '../noyau/infosApplication';

export async function construireSnapshot(donnees: SourceDonnees): Promise<string> {
  const tables = await lireTablesReelles(donnees);
  const invitations = (await donnees.lireInvitations()).map((i) => ({
    ...i,
    expire_le_ms: typeof i.expire_le_ms === 'number' ? i.expire_le_ms : Date.parse(i.expire_le),
  }));
  return JSON.stringify({
    app_nom: infosApplication.nom,
    app_version: infosApplication.version,
    identifiant_paquet: infosApplication.identifiantPaquet,
    structure: await donnees.lireStructure(),
    comptes: await donnees.lireComptes(),
    invitations,
    tables,
    tombstones: await donnees.lireTombstones(),
  });
}
