import { catalogueModules } from '../../src/noyau/catalogueModules';
import type { DefinitionModule } from '../../src/noyau/definitions';
import type { Fiche } from '../../src/noyau/fiche';
import { calculerChamps } from '../../src/noyau/servicesDefinition';

export const moduleParId = (id: string): DefinitionModule =>
  catalogueModules.find((m) => m.id === id)!;

/** Les exemples d'un module tels que le générateur les écrit. */
export function exemplesDe(id: string): Fiche[] {
  const module = moduleParId(id);
  return module.exemples.map((exemple, i) => ({
    ...calculerChamps(module, { ...exemple }),
    id: `ex-${id}-${i + 1}`,
    op_uuid: `op-ex-${id}-${i + 1}`,
    version_enregistrement: 1,
    cree_le: '2026-11-28T08:00:00.000Z',
    modifie_le: `2026-11-28T08:00:0${3 - i}.000Z`,
    est_exemple: true,
    est_formation: false,
  }));
}

export function ficheReelle(id: string, valeurs: Record<string, unknown>): Fiche {
  return {
    ...calculerChamps(moduleParId(id), valeurs),
    id: `reel-${String(valeurs.matricule_rh ?? valeurs.nom_complet ?? 'x')}`,
    op_uuid: 'op',
    version_enregistrement: 1,
    cree_le: '2026-12-01T08:00:00.000Z',
    modifie_le: '2026-12-01T08:00:00.000Z',
    est_exemple: false,
    est_formation: false,
  };
}
