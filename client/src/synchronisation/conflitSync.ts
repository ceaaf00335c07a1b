/** Conflit en attente d'un choix de l'utilisateur, et son règlement. */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { nouvelIdentifiant } from '../noyau/identifiants';
import type { Fiche } from '../noyau/fiche';
import { versionLue } from '../noyau/versionFiche';

export interface ConflitSync {
  table: string;
  id: string;
  local: Fiche;
  distant: Fiche;
  source: 'paquet' | 'wifi';
}

export type ChoixConflit = 'local' | 'distant';

/**
 * Écrit la version choisie au-dessus des deux : elle l'emporte ensuite dans les deux sens.
 * Rend le message à afficher.
 */
export async function resoudreConflit(
  donnees: SourceDonnees,
  conflit: ConflitSync,
  choix: ChoixConflit,
  auteur: string,
): Promise<string> {
  const version = Math.max(versionLue(conflit.local), versionLue(conflit.distant)) + 1;
  const retenue = choix === 'local' ? conflit.local : conflit.distant;
  await donnees.ecrireFusion(
    conflit.table,
    [
      {
        ...retenue,
        version_enregistrement: version,
        op_uuid: nouvelIdentifiant(),
        modifie_le: new Date().toISOString(),
      },
    ],
    [],
  );
  await donnees.journaliser(
    auteur,
    choix === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT',
    `${conflit.table}:${conflit.id}`,
    `version=${version}`,
  );
  const issue = choix === 'local' ? 'version locale conservée' : 'version distante appliquée';
  return `Conflit résolu sur ${conflit.id.slice(0, 10)} (${issue}).`;
}
