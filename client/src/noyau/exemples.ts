import { dansTransaction } from './baseDeDonnees';
import { catalogueModules } from './catalogueModules';
import { ficheEnDouble, indexerCles } from './clesUniques';
import { estExemple, type Fiche } from './fiche';
import { instantIso } from './identifiants';
import { ecrireJournal } from './journal';
import { requete } from './requetes';
import { calculerChamps } from './servicesDefinition';
import { leverTombstoneDans } from './tombstones';

/**
 * Ajoute les exemples manquants. Un id d'exemple déjà présent est laissé tel quel, même
 * modifié depuis. Un exemple recréé lève son tombstone, comme toute recréation : sinon il
 * vivrait ici et resterait supprimé partout où la liste voyage. Un exemple dont la clé est
 * déjà portée par une fiche réelle (un vrai salarié DAD-2026-001) n'est pas créé : il ferait
 * un doublon.
 */
export async function genererExemples(utilisateur: string): Promise<number> {
  const maintenant = instantIso();
  let crees = 0;
  for (const module of catalogueModules) {
    crees += await dansTransaction([module.table, 'meta'], 'readwrite', async (t) => {
      const store = t.objectStore(module.table);
      const fiches = (await requete(store.getAll())) as Fiche[];
      const cles = indexerCles(
        module,
        fiches.filter((f) => f.est_formation !== true),
      );
      let ajoutes = 0;
      for (const [position, exemple] of module.exemples.entries()) {
        const id = `ex-${module.id}-${position + 1}`;
        if (fiches.some((f) => f.id === id) || ficheEnDouble(module, cles, { ...exemple, id }))
          continue;
        const fiche: Fiche = {
          ...calculerChamps(module, { ...exemple }),
          id,
          op_uuid: `op-${id}`,
          version_enregistrement: 1,
          cree_le: maintenant,
          modifie_le: maintenant,
          est_exemple: true,
          est_formation: false,
        };
        await requete(store.put(fiche));
        await leverTombstoneDans(t, module.table, id);
        ajoutes++;
      }
      return ajoutes;
    });
  }
  await ecrireJournal(utilisateur, 'GENERATION_EXEMPLES', 'tous_modules', `nb=${crees}`);
  return crees;
}

/** Retire les exemples encore intacts ; une fiche modifiée depuis n'est plus un exemple. */
export async function effacerExemples(utilisateur: string): Promise<number> {
  let effaces = 0;
  for (const module of catalogueModules) {
    effaces += await dansTransaction(module.table, 'readwrite', async (t) => {
      const store = t.objectStore(module.table);
      const fiches = (await requete(store.getAll())) as Fiche[];
      const ids = fiches.filter(estExemple).map((fiche) => fiche.id);
      await Promise.all(ids.map((id) => requete(store.delete(id))));
      return ids.length;
    });
  }
  await ecrireJournal(utilisateur, 'EFFACEMENT_EXEMPLES', 'tous_modules', `nb=${effaces}`);
  return effaces;
}
