/** Conflit signalé par l'appareil maître : un 409 qui porte sa version courante de la fiche. */
import type { ConflitSync } from '../synchronisation/conflitSync';
import type { MutationWifi } from './mutationWifi';
import { estFiche, type ReponseHoteWifi } from './requeteHoteWifi';

export function conflitDe(mutation: MutationWifi, reponse: ReponseHoteWifi): ConflitSync | null {
  const courante = reponse.corps.current;
  if (reponse.statut !== 409 || mutation.type !== 'upsert' || !mutation.record) return null;
  if (!estFiche(courante)) return null;
  return {
    table: mutation.table,
    id: mutation.record.id,
    local: mutation.record,
    distant: courante,
    source: 'wifi',
  };
}
