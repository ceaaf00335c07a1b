/** Recherche, filtre, tri et défilement de chaque module, gardés le temps de la page. */
import type { DefinitionModule } from '../noyau/definitions';
import { TOUS, type CriteresListe } from './listeAffichee';

export interface VueModule extends CriteresListe {
  scrollY: number;
}

const memoire = new Map<string, VueModule>();

export function vueParDefaut(definition: DefinitionModule): VueModule {
  return {
    recherche: '',
    filtreStatut: TOUS,
    triColonne: definition.triDefaut?.colonne ?? '',
    triSens: definition.triDefaut?.sens ?? 'desc',
    scrollY: 0,
  };
}

/** Critères que le module retrouve à sa première ouverture après un lancement. */
export function criteresParDefaut(definition: DefinitionModule, criteres: CriteresListe): boolean {
  const defaut = vueParDefaut(definition);
  return (
    criteres.recherche === defaut.recherche &&
    criteres.filtreStatut === defaut.filtreStatut &&
    criteres.triColonne === defaut.triColonne &&
    criteres.triSens === defaut.triSens
  );
}

export function lireVue(definition: DefinitionModule): VueModule {
  return memoire.get(definition.id) ?? vueParDefaut(definition);
}

export function retenirVue(moduleId: string, vue: VueModule): void {
  memoire.set(moduleId, { ...vue });
}
