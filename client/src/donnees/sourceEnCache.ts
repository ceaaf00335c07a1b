/**
 * Les cinq tables gardées en mémoire pour la vie de la page, partagées par le tableau de bord
 * et l'espace de travail. Toute écriture passe par cette source et corrige la copie une fois
 * validée ; une écriture dont on ignore le détail (exemples) fait relire les tables. Les
 * fiches et listes rendues sont figées : un écran qui voudrait les modifier échoue au lieu de
 * fausser la copie en silence.
 */
import { catalogueModules, definitionDeTable, tablesModules } from '../noyau/catalogueModules';
import type { Fiche } from '../noyau/fiche';
import { parIdentifiant, parModification } from '../noyau/ordreFiches';
import { noterProvenance } from './provenanceListes';
import type { EcrituresFusion, SourceDonnees } from './sourceDonnees';

type Tables = Map<string, Map<string, Fiche>>;

interface Correction {
  tables: readonly string[];
  appliquer: (tables: Tables) => void;
  /**
   * Détail d'une écriture sur une seule table : ses listes calculées sont corrigées sur place
   * au lieu d'être recalculées (filtrer et trier toute la table à chaque enregistrement).
   */
  detail?: { ecrites: readonly Fiche[]; retires: readonly string[] };
}

/** Liste figée d'une table et de quoi la corriger : fiches gardées, ordre. */
interface ListeCalculee {
  fiches: readonly Fiche[];
  garder: (fiche: Fiche) => boolean;
  ordre: (a: Fiche, b: Fiche) => number;
}

// Jusque-là, chaque fiche touchée est retrouvée par la recherche native du tableau plutôt que
// par un parcours de toute la liste en JavaScript.
const RETRAITS_UN_A_UN = 16;

/** Retire les fiches touchées, puis range chaque fiche écrite gardée à sa place dans l'ordre. */
function corrigerListe(
  liste: ListeCalculee,
  { ecrites, retires }: NonNullable<Correction['detail']>,
  touchees: readonly Fiche[],
): ListeCalculee {
  const retirees: Fiche[] = [];
  let fiches: Fiche[];
  if (touchees.length <= RETRAITS_UN_A_UN) {
    fiches = liste.fiches.slice();
    for (const fiche of touchees) {
      const rang = fiches.indexOf(fiche);
      if (rang >= 0) retirees.push(...fiches.splice(rang, 1));
    }
  } else {
    const ids = new Set([...retires, ...ecrites.map((f) => f.id)]);
    fiches = [];
    for (const fiche of liste.fiches) (ids.has(fiche.id) ? retirees : fiches).push(fiche);
  }
  const ajoutees = ecrites.filter(liste.garder);
  for (const fiche of ajoutees) {
    let bas = 0;
    let haut = fiches.length;
    while (bas < haut) {
      const milieu = (bas + haut) >> 1;
      if (liste.ordre(fiches[milieu], fiche) <= 0) bas = milieu + 1;
      else haut = milieu;
    }
    fiches.splice(bas, 0, fiche);
  }
  const corrigee = Object.freeze(fiches);
  noterProvenance(corrigee, { precedente: liste.fiches, retirees, ajoutees });
  return { ...liste, fiches: corrigee };
}

const figer = (fiche: Fiche): Fiche => Object.freeze(fiche);

/**
 * Premières fiches réelles de chaque table, lues avant la lecture complète : un écran ouvert
 * pendant celle-ci les trouve en mémoire au lieu d'attendre derrière ses tranches, que la base
 * sert une à une. Assez pour remplir un grand écran.
 */
export const PREMIERES_D_AVANCE = 100;

export function sourceEnCache(source: SourceDonnees): SourceDonnees {
  let tables: Tables | null = null;
  let chargement: Promise<Tables> | null = null;
  // Écritures validées pendant une lecture : rejouées sur ce qu'elle rapporte, quel que soit
  // l'instant où elle a lu chaque table.
  let enAttente: Correction[] = [];
  let generation = 0;
  const listes = new Map<string, ListeCalculee>();
  // Début de la liste réelle de chaque table tant que la lecture complète est en route.
  const premieres = new Map<string, readonly Fiche[]>();
  let premieresLues: Promise<void> = Promise.resolve();

  /** Table écrite depuis le lancement de la lecture : son début lu d'avance peut être dépassé. */
  const ecriteDepuis = (table: string) => enAttente.some((c) => c.tables.includes(table));

  function lireDAvance(lancee: number): Promise<void> {
    premieres.clear();
    return Promise.all(
      tablesModules.map(async (table) => {
        const lues = await source
          .lirePremieresFiches(table, false, PREMIERES_D_AVANCE)
          .catch(() => null);
        if (lues && lancee === generation && !tables && !ecriteDepuis(table))
          premieres.set(table, Object.freeze(lues.map(figer)));
      }),
    ).then(() => undefined);
  }

  function charger(): Promise<Tables> {
    if (tables) return Promise.resolve(tables);
    if (chargement) return chargement;
    const lancee = generation;
    enAttente = [];
    premieresLues = lireDAvance(lancee);
    chargement = premieresLues
      .then(() => source.lireToutesLesTables())
      .then(
        (lues) => {
          // Relecture demandée entre-temps : ce résultat est peut-être dépassé.
          if (lancee !== generation) return charger();
          const copie: Tables = new Map(
            tablesModules.map((t) => [t, new Map((lues[t] ?? []).map((f) => [f.id, figer(f)]))]),
          );
          for (const correction of enAttente) correction.appliquer(copie);
          enAttente = [];
          chargement = null;
          listes.clear();
          premieres.clear();
          tables = copie;
          return copie;
        },
        (erreur: unknown) => {
          // Un échec ne reste pas en mémoire : la prochaine lecture réessaie.
          if (lancee === generation) chargement = null;
          throw erreur;
        },
      );
    return chargement;
  }

  function corriger(correction: Correction): void {
    for (const table of correction.tables) premieres.delete(table);
    if (tables) {
      // Versions remplacées ou retirées, telles que les listes calculées les contiennent.
      const { detail } = correction;
      const copie = tables.get(correction.tables[0]);
      const touchees = detail
        ? [...detail.retires, ...detail.ecrites.map((f) => f.id)].flatMap(
            (id) => copie?.get(id) ?? [],
          )
        : [];
      correction.appliquer(tables);
      for (const [cle, liste] of [...listes]) {
        if (!correction.tables.includes(cle.split('|')[0])) continue;
        if (detail) listes.set(cle, corrigerListe(liste, detail, touchees));
        else listes.delete(cle);
      }
    } else if (chargement) enAttente.push(correction);
    // Rien en mémoire ni en cours de lecture : la prochaine lecture verra la base à jour.
  }

  function relire(): void {
    generation++;
    tables = null;
    chargement = null;
    enAttente = [];
    listes.clear();
    premieres.clear();
    void charger().catch(() => undefined);
  }

  /** Liste figée, calculée une fois par table puis corrigée à chaque écriture connue. */
  function liste(
    table: string,
    variante: string,
    garder: (fiche: Fiche) => boolean,
    ordre: (a: Fiche, b: Fiche) => number,
  ): readonly Fiche[] {
    const cle = `${table}|${variante}`;
    let calculee = listes.get(cle);
    if (!calculee) {
      const fiches = [...(tables?.get(table)?.values() ?? [])].filter(garder).sort(ordre);
      calculee = { fiches: Object.freeze(fiches), garder, ordre };
      listes.set(cle, calculee);
    }
    return calculee.fiches;
  }

  const duMode = (table: string, formation: boolean) =>
    liste(
      table,
      formation ? 'formation' : 'reel',
      (f) => (f.est_formation === true) === formation,
      parModification,
    );

  // Une fiche rangée dans la base en est une copie structurée : la mémoire garde la même.
  const copieRangee = (fiche: Fiche) => figer(structuredClone(fiche));

  const surcharges: Partial<SourceDonnees> = {
    async lireFiches(table, formation) {
      definitionDeTable(table);
      await charger();
      return duMode(table, formation) as Fiche[];
    },
    async lirePremieresFiches(table, formation, nombre) {
      definitionDeTable(table);
      if (!tables && chargement && !formation && nombre <= PREMIERES_D_AVANCE) {
        await premieresLues;
        const dAvance = premieres.get(table);
        if (dAvance && !tables) return dAvance.slice(0, Math.max(nombre, 0)) as Fiche[];
      }
      if (!tables) return source.lirePremieresFiches(table, formation, nombre);
      return duMode(table, formation).slice(0, Math.max(nombre, 0));
    },
    async compterFiches() {
      await charger();
      return Object.fromEntries(catalogueModules.map((m) => [m.id, duMode(m.table, false).length]));
    },
    async lireToutesLesTables() {
      await charger();
      return Object.fromEntries(
        tablesModules.map((t) => [t, liste(t, 'tout', () => true, parIdentifiant) as Fiche[]]),
      );
    },
    async enregistrerFiche(table, valeurs, auteur, versionBase) {
      const resultat = await source.enregistrerFiche(table, valeurs, auteur, versionBase);
      const fiche = resultat.fiche;
      if (resultat.ok && fiche) {
        const figee = figer(fiche);
        corriger({
          tables: [table],
          appliquer: (t) => t.get(table)?.set(fiche.id, figee),
          detail: { ecrites: [figee], retires: [] },
        });
      }
      return resultat;
    },
    // Une seule correction pour tout le lot : la liste se recalcule une fois, pas par fiche.
    async enregistrerLot(table, lot, auteur, versionsBase) {
      const resultats = await source.enregistrerLot(table, lot, auteur, versionsBase);
      // La dernière écriture d'un id compte seule.
      const parId = new Map(
        resultats.flatMap((r) => (r.ok && r.fiche ? [[r.fiche.id, figer(r.fiche)] as const] : [])),
      );
      const fiches = [...parId.values()];
      if (fiches.length > 0) {
        corriger({
          tables: [table],
          appliquer: (t) => fiches.forEach((fiche) => t.get(table)?.set(fiche.id, fiche)),
          detail: { ecrites: fiches, retires: [] },
        });
      }
      return resultats;
    },
    async supprimerFiches(table, ids, auteur) {
      const resultat = await source.supprimerFiches(table, ids, auteur);
      if (resultat.ok) {
        corriger({
          tables: [table],
          appliquer: (t) => ids.forEach((id) => t.get(table)?.delete(id)),
          detail: { ecrites: [], retires: ids },
        });
      }
      return resultat;
    },
    async ecrireFusion(table, ids, decider) {
      let ecrites: EcrituresFusion<unknown> | undefined;
      const resultat = await source.ecrireFusion(table, ids, (lues, tombstones) => {
        const ecritures = decider(lues, tombstones);
        ecrites = ecritures;
        return ecritures;
      });
      const { fiches = [], idsRetires = [] } = ecrites ?? {};
      corriger({
        tables: [table],
        appliquer: (t) => {
          const copie = t.get(table);
          for (const id of idsRetires) copie?.delete(id);
          for (const fiche of fiches) copie?.set(fiche.id, copieRangee(fiche));
        },
      });
      return resultat;
    },
    async restaurerSauvegarde(contenu, utilisateur) {
      const resultat = await source.restaurerSauvegarde(contenu, utilisateur);
      const restaurees = tablesModules.filter((t) => Array.isArray(contenu[t]));
      corriger({
        tables: restaurees,
        appliquer: (t) => {
          for (const table of restaurees) {
            const fiches = contenu[table] as Fiche[];
            t.set(table, new Map(fiches.map((f) => [f.id, copieRangee(f)])));
          }
        },
      });
      return resultat;
    },
    // Exemples ajoutés ou retirés table par table : la base relue fait foi.
    async chargerExemples(auteur) {
      try {
        return await source.chargerExemples(auteur);
      } finally {
        relire();
      }
    },
    async effacerExemples(auteur) {
      try {
        return await source.effacerExemples(auteur);
      } finally {
        relire();
      }
    },
  };

  return new Proxy(source, {
    get(cible, nom, recepteur) {
      if (typeof nom === 'string' && Object.hasOwn(surcharges, nom))
        return surcharges[nom as keyof SourceDonnees];
      const valeur: unknown = Reflect.get(cible, nom, recepteur);
      return typeof valeur === 'function' ? (valeur as () => unknown).bind(cible) : valeur;
    },
  });
}
