/** Appareil secondaire déjà connecté à l'appareil maître simulé, stockages en mémoire. */
import { ClientSecondaire, CLE_JETON_SECONDAIRE } from '../../src/telephone/clientSecondaire';
import { stockageMemoire } from '../acces/stockageMemoire';
import type { HoteFactice } from './hoteFactice';

export const JETON = 'jeton-awa';

export async function clientConnecte(
  hote: HoteFactice,
  { role = 'gestionnaire', local = stockageMemoire() }: { role?: string; local?: Storage } = {},
) {
  hote.ouvrirSession(JETON, role);
  const session = stockageMemoire({ [CLE_JETON_SECONDAIRE]: JETON });
  const info = { app_nom: '', app_version: '', structure_nom: '', revision: 0, invite: '' };
  const client = new ClientSecondaire(info, { recuperer: hote.recuperer, session, local });
  await client.demarrer();
  return { client, session, local };
}
