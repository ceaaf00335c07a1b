/**
 * Appareil maître simulé en mémoire : les routes du réseau local qu'un appareil secondaire
 * appelle, avec la même règle de version que le vrai serveur. Le réseau peut être coupé, une
 * session révoquée, et chaque requête est notée.
 */
import type { Fiche } from '../../src/noyau/fiche';
import type { Tombstone } from '../../src/noyau/tombstones';
import { decisionVersion, versionLue } from '../../src/noyau/versionFiche';
import type { Recuperer } from '../../src/telephone/requeteHoteWifi';

export interface RequeteNotee {
  methode: string;
  chemin: string;
  entetes: Record<string, string>;
  corps: Record<string, unknown> | null;
}

export interface HoteFactice {
  recuperer: Recuperer;
  tables: Record<string, Fiche[]>;
  tombstones: Tombstone[];
  revision: number;
  /** Jeton → compte de la session ouverte. */
  sessions: Map<string, { id: string; identifiant: string; nom_complet: string; role: string }>;
  requetes: RequeteNotee[];
  /** Plus aucune requête n'aboutit (câble débranché). */
  coupe: boolean;
  /** N'étiquette pas ses copies, comme un serveur qui ignore If-None-Match. */
  sansEtiquette: boolean;
  /** Appelé avant chaque réponse : un test peut y agir pendant qu'une requête est en vol. */
  pendant?: (requete: RequeteNotee) => void | Promise<void>;
  /** Réponse imposée à chaque modification reçue, à la place de la règle du serveur. */
  reponseMutate?: { statut: number; corps: Record<string, unknown> };
  ouvrirSession(jeton: string, role?: string): void;
}

const json = (statut: number, corps: unknown, entetes: Record<string, string> = {}) =>
  new Response(JSON.stringify(corps), {
    status: statut,
    headers: { 'Content-Type': 'application/json; charset=utf-8', ...entetes },
  });

export function hoteFactice(): HoteFactice {
  const appliquees = new Set<string>();
  const hote: HoteFactice = {
    tables: {},
    tombstones: [],
    revision: 1,
    sessions: new Map(),
    requetes: [],
    coupe: false,
    sansEtiquette: false,
    ouvrirSession(jeton, role = 'gestionnaire') {
      hote.sessions.set(jeton, { id: 'c-awa', identifiant: 'awa', nom_complet: 'Awa Ngoma', role });
    },
    recuperer: async (adresse, init = {}) => {
      const url = new URL(String(adresse), 'http://127.0.0.1');
      const entetes = Object.fromEntries(new Headers(init.headers).entries());
      const requete: RequeteNotee = {
        methode: init.method ?? 'GET',
        chemin: url.pathname,
        entetes,
        corps: typeof init.body === 'string' ? JSON.parse(init.body) : null,
      };
      hote.requetes.push(requete);
      await hote.pendant?.(requete);
      if (hote.coupe) throw new TypeError('Failed to fetch');
      const jeton = (entetes.authorization ?? '').replace(/^Bearer /, '');
      const session = hote.sessions.get(jeton);
      if (url.pathname === '/api/wifi/logout') {
        hote.sessions.delete(jeton);
        return json(200, { ok: true });
      }
      if (!session)
        return json(401, { ok: false, erreur: 'Session révoquée par le Propriétaire.' });
      if (url.pathname === '/api/wifi/snapshot') {
        const etiquette = `"r${hote.revision}"`;
        if (!hote.sansEtiquette && entetes['if-none-match'] === etiquette) {
          return new Response(null, { status: 304 });
        }
        return json(
          200,
          {
            ok: true,
            compte: session,
            structure: { nomOrganisme: 'Scierie Mokabi' },
            tables: structuredClone(hote.tables),
            tombstones: structuredClone(hote.tombstones),
          },
          hote.sansEtiquette ? {} : { ETag: etiquette },
        );
      }
      if (url.pathname !== '/api/wifi/mutate') return json(404, { ok: false, erreur: 'Inconnue.' });
      if (hote.reponseMutate) return json(hote.reponseMutate.statut, hote.reponseMutate.corps);
      if (entetes['content-type'] !== 'application/json') {
        return json(400, { ok: false, erreur: 'Corps JSON attendu.' });
      }
      const m = requete.corps ?? {};
      if (session.role === 'lecteur') {
        return json(403, {
          ok: false,
          erreur: 'Rôle Lecteur : accès strictement en lecture seule.',
        });
      }
      const opUuid = String(m.op_uuid);
      if (appliquees.has(opUuid)) return json(200, { ok: true, idempotent: true });
      const table = String(m.table);
      const fiches = (hote.tables[table] ??= []);
      const maintenant = new Date(Date.now()).toISOString();
      if (m.type === 'delete') {
        hote.tables[table] = fiches.filter((f) => f.id !== m.id);
        hote.tombstones.push({
          table,
          id: String(m.id),
          deleted_at: maintenant,
          deleted_by: session.identifiant,
        });
      } else {
        const envoye = m.record as Fiche;
        const rang = fiches.findIndex((f) => f.id === envoye.id);
        const decision = decisionVersion(
          rang >= 0 ? versionLue(fiches[rang]) : null,
          typeof m.base_version === 'number' ? m.base_version : null,
          m.force === true,
        );
        if (decision.supprimee) {
          return json(404, {
            ok: false,
            erreur: 'Fiche supprimée sur le poste principal : modification non appliquée.',
          });
        }
        if (decision.conflit) {
          return json(409, {
            ok: false,
            erreur: 'Conflit de version : cette fiche a été modifiée ailleurs.',
            current: fiches[rang],
            revision: hote.revision,
          });
        }
        const stockee: Fiche = {
          ...envoye,
          version_enregistrement: decision.nouvelleVersion,
          op_uuid: opUuid,
          cree_le: rang >= 0 ? fiches[rang].cree_le : maintenant,
          modifie_le: maintenant,
          est_formation: false,
        };
        if (rang >= 0) fiches[rang] = stockee;
        else fiches.push(stockee);
        appliquees.add(opUuid);
        hote.revision += 1;
        return json(200, { ok: true, record: stockee });
      }
      appliquees.add(opUuid);
      hote.revision += 1;
      return json(200, { ok: true });
    },
  };
  return hote;
}
