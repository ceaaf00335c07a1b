/**
 * Clés des fiches stockées d'une table de module, par mode, tenues en mémoire : un lot qui crée
 * ou renomme des fiches se compare à elles sans relire toute la table (dans WebKit, relire
 * 30 000 fiches coûte plus que d'en écrire mille). Lues une fois par connexion et tenues à jour
 * par les lots ; toute autre écriture validée de la table les fait relire à la suivante.
 */
import { definitionDeTable } from './catalogueModules';
import { normaliserCle } from './clesUniques';
import type { Fiche } from './fiche';
import { MemoireTransactionnelle } from './memoireTransactionnelle';
import { requete } from './requetes';

/** Identifiants des fiches d'un mode, par clé comparée. */
export type ClesDuMode = Map<string, string[]>;

interface ClesDeTable {
  reelles: ClesDuMode;
  formation: ClesDuMode;
}

function ajouter(cles: ClesDuMode, cle: string, id: string): void {
  if (!cle) return;
  const ids = cles.get(cle);
  if (ids) ids.push(id);
  else cles.set(cle, [id]);
}

function lectureDe(table: string) {
  const champ = definitionDeTable(table).champCle;
  return async (transaction: IDBTransaction): Promise<ClesDeTable> => {
    const fiches = await requete<Fiche[]>(transaction.objectStore(table).getAll());
    const valeur: ClesDeTable = { reelles: new Map(), formation: new Map() };
    for (const fiche of fiches) {
      ajouter(
        fiche.est_formation === true ? valeur.formation : valeur.reelles,
        normaliserCle(fiche[champ]),
        fiche.id,
      );
    }
    return valeur;
  };
}

const memoires = new Map<string, MemoireTransactionnelle<ClesDeTable>>();

function memoireDe(table: string): MemoireTransactionnelle<ClesDeTable> {
  let memoire = memoires.get(table);
  if (!memoire) {
    memoire = new MemoireTransactionnelle(lectureDe(table), table);
    memoires.set(table, memoire);
  }
  return memoire;
}

/**
 * Clés du mode que la transaction va tenir à jour en écrivant la table : lues au besoin si
 * `charger`, sinon rendues seulement si déjà connues. Dès cet appel, la copie suit le sort de
 * la transaction : annulée, elle ne vaut plus pour personne.
 */
export async function clesATenir(
  transaction: IDBTransaction,
  table: string,
  formation: boolean,
  charger: boolean,
): Promise<ClesDuMode | undefined> {
  const memoire = memoireDe(table);
  if (charger) await memoire.preparer(transaction);
  const valeur = memoire.lire(transaction);
  if (valeur === undefined) return undefined;
  memoire.ecrire(transaction, valeur);
  return formation ? valeur.formation : valeur.reelles;
}

/** Une autre fiche que `id` porte déjà la clé comparée `cle`. */
export function autreFicheDeCle(cles: ClesDuMode, cle: string, id: string): string | undefined {
  return cles.get(cle)?.find((autre) => autre !== id);
}

/** La fiche `id` passe de la clé `avant` à la clé `apres` (clés comparées). */
export function deplacerCle(cles: ClesDuMode, id: string, avant: string, apres: string): void {
  if (avant === apres) return;
  const restantes = (cles.get(avant) ?? []).filter((autre) => autre !== id);
  if (restantes.length > 0) cles.set(avant, restantes);
  else cles.delete(avant);
  ajouter(cles, apres, id);
}
