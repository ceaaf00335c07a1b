/**
 * Paquet de synchronisation : export en JSON clair des fiches réelles et des suppressions,
 * import fusionné fiche par fiche par la règle de fusion commune aux échanges entre appareils.
 */
import { texteVersBase64 } from '../documents/base64';
import { enregistrerSortieJournalisee } from '../documents/sortieJournalisee';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { lireTablesReelles } from '../donnees/tablesReelles';
import { estTableModule, tablesModules } from '../noyau/catalogueModules';
import type { Fiche } from '../noyau/fiche';
import { appliquerChangement, unirTombstones, type EtatTable } from '../noyau/fusion';
import { infosApplication } from '../noyau/infosApplication';
import { texteCanonique } from '../noyau/texteCanonique';
import type { Tombstone } from '../noyau/tombstones';
import type { ConflitSync } from './conflitSync';

export interface PaquetSync {
  version_format: 1;
  appareil_emetteur: string;
  genere_le: string;
  tables: Record<string, Fiche[]>;
  tombstones: Tombstone[];
}

export interface ResultatFusionTable {
  ajoutes: Fiche[];
  remplaces: Fiche[];
  conflits: ConflitSync[];
}

export interface ResultatImport {
  message: string;
  conflits: ConflitSync[];
}

export const MESSAGE_PAQUET_INVALIDE = 'Fichier de synchronisation invalide.';

const estObjet = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

const parId = (fiches: readonly Fiche[]): Record<string, Fiche> =>
  Object.fromEntries(fiches.map((f) => [f.id, f]));

// Hors horodatage et identifiant d'opération, deux écritures identiques ne demandent aucun choix,
// quel que soit l'ordre de leurs champs.
function memeContenu(a: Fiche, b: Fiche): boolean {
  const neutre = (f: Fiche) => texteCanonique({ ...f, modifie_le: '', op_uuid: '' });
  return neutre(a) === neutre(b);
}

/**
 * Fusion d'une table reçue avec la table locale. Une fiche en conflit reste telle qu'elle est
 * ici jusqu'au choix de l'utilisateur.
 */
export function fusionnerTable(
  locales: readonly Fiche[],
  entrantes: readonly unknown[],
  table: string,
  tombstones: readonly Tombstone[] = [],
): ResultatFusionTable {
  let etat: EtatTable = { fiches: parId(locales), tombstones };
  const resultat: ResultatFusionTable = { ajoutes: [], remplaces: [], conflits: [] };
  for (const entrante of entrantes) {
    // Un paquet ne crée jamais de fiche d'entraînement.
    if (!estObjet(entrante) || typeof entrante.id !== 'string' || !entrante.id) continue;
    if (entrante.est_formation === true) continue;
    const fiche = entrante as Fiche;
    const presente = etat.fiches[fiche.id] !== undefined;
    const { decision, conflit, etat: suivant } = appliquerChangement(table, etat, { fiche });
    if (decision === 'remplacer') {
      etat = suivant;
      (presente ? resultat.remplaces : resultat.ajoutes).push(fiche);
    } else if (conflit && !memeContenu(conflit.locale, conflit.distante)) {
      resultat.conflits.push({
        table,
        id: fiche.id,
        local: conflit.locale,
        distant: conflit.distante,
        source: 'paquet',
      });
    }
  }
  return resultat;
}

// Identifiant court et stable de l'installation, tiré du compte Propriétaire.
async function appareilEmetteur(donnees: SourceDonnees): Promise<string> {
  const comptes = await donnees.lireComptes();
  const proprietaire = comptes.find((c) => c.role === 'proprietaire') ?? comptes[0];
  const hex = (proprietaire?.id ?? '').replace(/[^0-9a-f]/gi, '').slice(0, 8);
  return `${infosApplication.prefixeHwid}-${hex.padEnd(8, '0').toUpperCase()}`;
}

export async function construirePaquetSync(donnees: SourceDonnees): Promise<PaquetSync> {
  return {
    version_format: 1,
    appareil_emetteur: await appareilEmetteur(donnees),
    genere_le: new Date().toISOString(),
    tables: await lireTablesReelles(donnees),
    tombstones: await donnees.lireTombstones(),
  };
}

/** Le paquet sort les données en clair : sa sortie est inscrite au journal. */
export async function exporterPaquetSync(donnees: SourceDonnees, auteur: string): Promise<string> {
  const paquet = await construirePaquetSync(donnees);
  const nom = `sync-${infosApplication.prefixeHwid.toLowerCase()}-${Date.now()}.json`;
  const fiches = Object.values(paquet.tables).reduce((total, t) => total + t.length, 0);
  const sortie = await enregistrerSortieJournalisee(
    donnees,
    {
      nom,
      typeMime: 'application/json',
      contenuBase64: texteVersBase64(JSON.stringify(paquet, null, 2)),
    },
    {
      utilisateur: auteur,
      action: 'EXPORT_PAQUET_SYNC',
      cible: nom,
      details: `fiches=${fiches};suppressions=${paquet.tombstones.length}`,
    },
  );
  if (!sortie.ok) return sortie.message;
  return `Paquet de synchronisation exporté (incluant ${paquet.tombstones.length} suppression(s)). ${sortie.message}`;
}

const DATE_ISO = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d{1,3})?Z$/;
const UN_JOUR_MS = 86_400_000;

/**
 * Une date de suppression illisible ou lointaine bloquerait pour toujours toute fiche recréée
 * sous cet id, et voyagerait ensuite dans chaque paquet : seule une date ISO UTC réelle, au plus
 * un jour en avance (horloges mal réglées), est reçue.
 */
export function dateSuppressionRecevable(texte: string, maintenantMs: number): boolean {
  if (!DATE_ISO.test(texte)) return false;
  const ms = Date.parse(texte);
  return (
    Number.isFinite(ms) &&
    new Date(ms).toISOString().slice(0, 10) === texte.slice(0, 10) &&
    ms <= maintenantMs + UN_JOUR_MS
  );
}

const tombstoneRecevable = (t: unknown, maintenantMs: number): t is Tombstone =>
  estObjet(t) &&
  typeof t.table === 'string' &&
  estTableModule(t.table) &&
  typeof t.id === 'string' &&
  t.id !== '' &&
  typeof t.deleted_at === 'string' &&
  dateSuppressionRecevable(t.deleted_at, maintenantMs) &&
  typeof t.deleted_by === 'string';

/**
 * Suppressions reçues d'abord, table par table : fiches visées et liste des tombstones sont
 * relues et écrites ensemble. Rend le nombre de fiches locales effacées.
 */
async function appliquerSuppressions(
  donnees: SourceDonnees,
  recues: readonly Tombstone[],
  auteur: string,
): Promise<number> {
  let supprimees = 0;
  for (const table of tablesModules) {
    const visees = recues.filter((t) => t.table === table);
    if (visees.length === 0) continue;
    supprimees += await donnees.ecrireFusion(
      table,
      visees.map((t) => t.id),
      (lues, tombstones) => {
        let etat: EtatTable = { fiches: lues, tombstones: [] };
        const retirees: string[] = [];
        for (const tombstone of visees) {
          const resultat = appliquerChangement(table, etat, { tombstone });
          etat = resultat.etat;
          if (resultat.decision === 'remplacer') retirees.push(tombstone.id);
        }
        return {
          fiches: [],
          idsRetires: retirees,
          tombstones: unirTombstones(tombstones, visees),
          resultat: retirees.length,
        };
      },
    );
  }
  if (supprimees > 0)
    await donnees.journaliser(auteur, 'SYNC_TOMBSTONES', 'sync_locale', `nb=${supprimees}`);
  return supprimees;
}

/** Import d'un paquet lu en texte ; les étapes déjà faites restent faites en cas d'erreur. */
export async function importerPaquetSync(
  donnees: SourceDonnees,
  texte: string,
  auteur: string,
): Promise<ResultatImport> {
  try {
    const paquet: unknown = JSON.parse(texte);
    if (!estObjet(paquet)) return { message: MESSAGE_PAQUET_INVALIDE, conflits: [] };
    const maintenant = Date.now();
    const recues = Array.isArray(paquet.tombstones)
      ? paquet.tombstones.filter((t) => tombstoneRecevable(t, maintenant))
      : [];
    const supprimees = recues.length > 0 ? await appliquerSuppressions(donnees, recues, auteur) : 0;
    const tables = estObjet(paquet.tables) ? paquet.tables : {};
    let ajoutes = 0;
    let remplaces = 0;
    const conflits: ConflitSync[] = [];
    for (const table of tablesModules) {
      const entrantes = tables[table];
      if (!Array.isArray(entrantes)) continue;
      const ids = entrantes.flatMap((f) => (estObjet(f) && typeof f.id === 'string' ? [f.id] : []));
      const fusion = await donnees.ecrireFusion(table, ids, (lues, tombstones) => {
        const resultat = fusionnerTable(Object.values(lues), entrantes, table, tombstones);
        return {
          fiches: [...resultat.ajoutes, ...resultat.remplaces],
          idsRetires: [],
          resultat,
        };
      });
      ajoutes += fusion.ajoutes.length;
      remplaces += fusion.remplaces.length;
      conflits.push(...fusion.conflits);
    }
    return {
      message: `Synchronisation : ${ajoutes} ajouté(s), ${remplaces} mis à jour, ${supprimees} supprimé(s), ${conflits.length} conflit(s) à arbitrer.`,
      conflits,
    };
  } catch {
    return { message: MESSAGE_PAQUET_INVALIDE, conflits: [] };
  }
}
