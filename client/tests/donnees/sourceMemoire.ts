/** Source de données en mémoire pour les tests d'écrans : mêmes contrats que la base locale. */
import type { Compte } from '../../src/noyau/compte';
import type { Invitation } from '../../src/noyau/invitationStockee';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import { rattacherAuxComptes } from '../../src/noyau/rattachementResultats';
import type { ResultatFormation } from '../../src/noyau/resultatFormation';
import { catalogueModules, definitionDeTable } from '../../src/noyau/catalogueModules';
import { ficheEnDouble, indexerCles, messageCleEnDouble } from '../../src/noyau/clesUniques';
import type { Fiche } from '../../src/noyau/fiche';
import type { EntreeJournal } from '../../src/noyau/journal';
import { calculerChamps } from '../../src/noyau/servicesDefinition';
import { fusionnerStructure, type Structure } from '../../src/noyau/structure';
import { fusionnerListes, type Tombstone } from '../../src/noyau/tombstones';

interface EtatMemoire {
  tables: Map<string, Map<string, Fiche>>;
  comptes: Compte[];
  structure?: Structure;
  tombstones: Tombstone[];
  journal: EntreeJournal[];
  invitations: Invitation[];
  formation: Map<string, ResultatFormation>;
}

export function sourceMemoire(): SourceDonnees {
  const etat: EtatMemoire = {
    tables: new Map(),
    comptes: [],
    tombstones: [],
    journal: [],
    invitations: [],
    formation: new Map(),
  };
  let horloge = 0;
  let rattachementFait = false;
  // Instants strictement croissants : l'ordre « plus récente d'abord » reste déterminé.
  const maintenant = () => new Date(Date.UTC(2026, 0, 1) + ++horloge).toISOString();
  const table = (nom: string) => {
    definitionDeTable(nom);
    let fiches = etat.tables.get(nom);
    if (!fiches) etat.tables.set(nom, (fiches = new Map()));
    return fiches;
  };
  const fichesDuMode = (nom: string, formation: boolean) =>
    [...table(nom).values()]
      .filter((f) => (f.est_formation === true) === formation)
      .sort((a, b) => b.modifie_le.localeCompare(a.modifie_le));
  const rangerCompte = (compte: Compte) => {
    etat.comptes = [...etat.comptes.filter((c) => c.id !== compte.id), { ...compte }];
  };
  const journaliser = (utilisateur: string, action: string, cible: string, details: string) =>
    etat.journal.push({
      id: `j${etat.journal.length + 1}`,
      horodatage: maintenant(),
      utilisateur,
      action,
      cible,
      details,
      hash_precedent: '',
      hash_courant: '',
    });

  const source: SourceDonnees = {
    async lireFiches(nom, formation) {
      return fichesDuMode(nom, formation);
    },
    async lirePremieresFiches(nom, formation, nombre) {
      return fichesDuMode(nom, formation).slice(0, Math.max(nombre, 0));
    },
    async enregistrerFiche(nom, valeurs, auteur) {
      const fiches = table(nom);
      const id = String(valeurs.id ?? '') || `id-${fiches.size + 1}-${horloge}`;
      const stockee = fiches.get(id);
      if (stockee && valeurs.op_uuid && stockee.op_uuid === valeurs.op_uuid) {
        return { ok: true, fiche: stockee };
      }
      const definition = definitionDeTable(nom);
      const autre = ficheEnDouble(
        definition,
        indexerCles(definition, fichesDuMode(nom, auteur.formation)),
        { ...stockee, ...valeurs, id },
        stockee?.[definition.champCle],
      );
      if (autre) return { ok: false, message: messageCleEnDouble(definition, autre) };
      const instant = maintenant();
      const fiche: Fiche = {
        ...stockee,
        ...valeurs,
        id,
        op_uuid: String(valeurs.op_uuid ?? '') || `op-${instant}`,
        version_enregistrement: (stockee?.version_enregistrement ?? 0) + 1,
        cree_le: stockee?.cree_le ?? instant,
        modifie_le: instant,
        est_formation: auteur.formation,
      };
      fiches.set(id, fiche);
      if (!auteur.formation) {
        etat.tombstones = etat.tombstones.filter((t) => !(t.table === nom && t.id === id));
        const action = stockee ? 'MODIFICATION' : 'CREATION';
        journaliser(
          auteur.identifiant,
          action,
          `${nom}:${id}`,
          `version=${fiche.version_enregistrement}`,
        );
      }
      return { ok: true, fiche };
    },
    // Pas de tout-ou-rien à imiter : une écriture en mémoire ne peut pas échouer à moitié.
    async enregistrerLot(nom, lot, auteur) {
      const resultats = [];
      for (const valeurs of lot)
        resultats.push(await source.enregistrerFiche(nom, valeurs, auteur));
      return resultats;
    },
    async supprimerFiches(nom, ids, auteur) {
      const fiches = table(nom);
      const existantes = [...new Set(ids)].filter((id) => fiches.has(id));
      if (existantes.length === 0) return { ok: true, nombre: 0 };
      const instant = maintenant();
      for (const id of existantes) fiches.delete(id);
      etat.tombstones = fusionnerListes(
        etat.tombstones,
        existantes.map((id) => ({
          table: nom,
          id,
          deleted_at: instant,
          deleted_by: auteur.identifiant,
        })),
      );
      journaliser(auteur.identifiant, 'SUPPRESSION_GROUPEE', nom, `nb=${existantes.length}`);
      return { ok: true, nombre: existantes.length };
    },
    async compterFiches() {
      return Object.fromEntries(
        catalogueModules.map((m) => [
          m.id,
          [...table(m.table).values()].filter((f) => f.est_formation !== true).length,
        ]),
      );
    },
    async chargerExemples(auteur) {
      let crees = 0;
      for (const module of catalogueModules) {
        for (const [position, exemple] of module.exemples.entries()) {
          const id = `ex-${module.id}-${position + 1}`;
          if (table(module.table).has(id)) continue;
          const instant = maintenant();
          table(module.table).set(id, {
            ...calculerChamps(module, { ...exemple }),
            id,
            op_uuid: `op-${id}`,
            version_enregistrement: 1,
            cree_le: instant,
            modifie_le: instant,
            est_exemple: true,
            est_formation: false,
          });
          crees++;
        }
      }
      journaliser(auteur, 'GENERATION_EXEMPLES', 'tous_modules', `nb=${crees}`);
      return crees;
    },
    async effacerExemples(auteur) {
      let effaces = 0;
      for (const module of catalogueModules) {
        for (const [id, fiche] of table(module.table)) {
          if (fiche.est_exemple !== true) continue;
          table(module.table).delete(id);
          effaces++;
        }
      }
      journaliser(auteur, 'EFFACEMENT_EXEMPLES', 'tous_modules', `nb=${effaces}`);
      return effaces;
    },
    async lireToutesLesTables() {
      return Object.fromEntries(
        catalogueModules.map((m) => [m.table, [...table(m.table).values()]]),
      );
    },
    async restaurerSauvegarde(contenu, utilisateur) {
      const tables = catalogueModules.filter((m) => Array.isArray(contenu[m.table]));
      let lignes = 0;
      for (const module of tables) {
        const fiches = contenu[module.table] as Fiche[];
        etat.tables.set(module.table, new Map(fiches.map((f) => [f.id, f])));
        lignes += fiches.length;
      }
      const structure =
        contenu.structure !== null && typeof contenu.structure === 'object'
          ? (contenu.structure as Record<string, unknown>)
          : undefined;
      if (structure) etat.structure = structure as unknown as Structure;
      journaliser(
        utilisateur,
        'RESTAURATION_SAUVEGARDE',
        'base_locale',
        `tables=${tables.length};lignes=${lignes}`,
      );
      return { tablesRestaurees: tables.length, lignesRestaurees: lignes, structure };
    },
    async lireTombstones() {
      return [...etat.tombstones];
    },
    async ecrireFusion(nom, ids, decider) {
      const lues = ids.flatMap((id) => {
        const fiche = table(nom).get(id);
        return fiche ? [[id, structuredClone(fiche)] as const] : [];
      });
      const ecritures = decider(Object.fromEntries(lues), [...etat.tombstones]);
      for (const id of ecritures.idsRetires) table(nom).delete(id);
      for (const fiche of ecritures.fiches) table(nom).set(fiche.id, structuredClone(fiche));
      if (ecritures.tombstones) etat.tombstones = [...ecritures.tombstones];
      return ecritures.resultat;
    },
    async enregistrerCompte(compte) {
      rangerCompte(compte);
    },
    async lireInvitations() {
      return structuredClone(etat.invitations);
    },
    async ecrireInvitations(liste) {
      etat.invitations = structuredClone([...liste]);
    },
    async enregistrerActeEquipe(acte) {
      if (acte.compte) rangerCompte(acte.compte);
      if (acte.invitations) etat.invitations = structuredClone(acte.invitations(etat.invitations));
      const { utilisateur, action, cible, details } = acte.journal;
      journaliser(utilisateur, action, cible, details);
    },
    async journaliser(utilisateur, action, cible, details) {
      journaliser(utilisateur, action, cible, details);
    },
    async lireResultatsFormation() {
      return [...etat.formation.values()].map((r) => ({ ...r }));
    },
    async rattacherResultatsFormation(comptes) {
      if (rattachementFait) return;
      const { ecrits, retires } = rattacherAuxComptes([...etat.formation.values()], comptes);
      for (const id of retires) etat.formation.delete(id);
      for (const resultat of ecrits) etat.formation.set(resultat.id, { ...resultat });
      rattachementFait = true;
    },
    async enregistrerResultatFormation(resultat) {
      etat.formation.set(resultat.id, { ...resultat });
    },
    async lireComptes() {
      return [...etat.comptes].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
    },
    async initialiserProprietaire(compte, structure) {
      etat.comptes.push(compte);
      etat.structure = structure;
      journaliser(compte.identifiant, 'INITIALISATION', 'appareil_maitre', structure.nomOrganisme);
    },
    async lireStructure() {
      return fusionnerStructure(etat.structure);
    },
    async enregistrerStructure(structure, utilisateur) {
      etat.structure = structure;
      journaliser(utilisateur, 'MAJ_PARAMETRES', 'structure', structure.nomOrganisme);
    },
    async lireJournal(nombre) {
      return [...etat.journal].reverse().slice(0, Math.max(nombre, 0));
    },
    async verifierJournal(options) {
      const total = etat.journal.length;
      options?.surProgression?.(total, total);
      return { intact: true, total };
    },
  };
  return source;
}
