/**
 * Copie des données réelles remise à l'hôte pour les appareils secondaires : complète, ou réduite
 * aux fiches changées depuis l'envoi précédent. Les petits membres partent à chaque envoi.
 */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { lireTablesReelles } from '../donnees/tablesReelles';
import type { Fiche } from '../noyau/fiche';
import { infosApplication } from '../noyau/infosApplication';

async function membresLegers(donnees: SourceDonnees): Promise<Record<string, unknown>> {
  const invitations = (await donnees.lireInvitations()).map((i) => ({
    ...i,
    expire_le_ms: typeof i.expire_le_ms === 'number' ? i.expire_le_ms : Date.parse(i.expire_le),
  }));
  return {
    app_nom: infosApplication.nom,
    app_version: infosApplication.version,
    identifiant_paquet: infosApplication.identifiantPaquet,
    structure: await donnees.lireStructure(),
    comptes: await donnees.lireComptes(),
    invitations,
    tombstones: await donnees.lireTombstones(),
  };
}

export async function construireSnapshot(donnees: SourceDonnees): Promise<string> {
  const legers = await membresLegers(donnees);
  return JSON.stringify({ ...legers, tables: await lireTablesReelles(donnees) });
}

/**
 * Chaque fiche changée telle que la base la tient, ou son retrait si elle n'existe plus ou
 * relève de l'entraînement (qui ne voyage pas). Une seule lecture par table, tenue en mémoire.
 */
export async function construireSnapshotReduit(
  donnees: SourceDonnees,
  fiches: ReadonlyMap<string, ReadonlySet<string>>,
): Promise<string> {
  const legers = await membresLegers(donnees);
  const modifiees: { table: string; id: string; record?: unknown }[] = [];
  for (const [table, ids] of fiches) {
    const trouvees = new Map<string, Fiche>();
    for (const fiche of await donnees.lireFiches(table, false))
      if (ids.has(fiche.id)) trouvees.set(fiche.id, fiche);
    for (const id of ids) {
      const record = trouvees.get(id);
      modifiees.push(record ? { table, id, record } : { table, id });
    }
  }
  return JSON.stringify({ ...legers, fiches_modifiees: modifiees });
}
