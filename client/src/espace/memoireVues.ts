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

export function lireVue(definition: DefinitionModule): VueModule {
  return memoire.get(definition.id) ?? vueParDefaut(definition);
}

export function retenirVue(moduleId: string, vue: VueModule): void {
  memoire.set(moduleId, { ...vue });
}
