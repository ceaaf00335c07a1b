/** Conflit en attente d'un choix de l'utilisateur, et son règlement. */
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { nouvelIdentifiant } from '../noyau/identifiants';
import type { Fiche } from '../noyau/fiche';
import { texteCanonique } from '../noyau/texteCanonique';
import { versionLue } from '../noyau/versionFiche';

export interface ConflitSync {
  table: string;
  id: string;
  local: Fiche;
  distant: Fiche;
  source: 'paquet' | 'wifi';
}

export type ChoixConflit = 'local' | 'distant';

export interface IssueResolution {
  message: string;
  /** La fiche a changé ici depuis la lecture du conflit : le choix est à refaire sur elle. */
  nouveauConflit?: ConflitSync;
}

const courtId = (conflit: ConflitSync) => conflit.id.slice(0, 10);

/**
 * Écrit la version choisie au-dessus des deux : elle l'emporte ensuite dans les deux sens. La
 * fiche est relue dans la transaction qui écrit : changée depuis (tirage Wi-Fi, autre import),
 * rien n'est écrasé et le conflit repart sur ce qu'elle est devenue.
 */
export async function resoudreConflit(
  donnees: SourceDonnees,
  conflit: ConflitSync,
  choix: ChoixConflit,
  auteur: string,
): Promise<IssueResolution> {
  const version = Math.max(versionLue(conflit.local), versionLue(conflit.distant)) + 1;
  const retenue = choix === 'local' ? conflit.local : conflit.distant;
  const ecrite: Fiche = {
    ...retenue,
    version_enregistrement: version,
    op_uuid: nouvelIdentifiant(),
    modifie_le: new Date().toISOString(),
  };
  const stockee = await donnees.ecrireFusion(conflit.table, [conflit.id], (lues) => {
    const lue = lues[conflit.id];
    const inchangee = lue !== undefined && texteCanonique(lue) === texteCanonique(conflit.local);
    return { fiches: inchangee ? [ecrite] : [], idsRetires: [], resultat: inchangee ? null : lue };
  });
  if (stockee === undefined) {
    return {
      message: `Conflit abandonné : la fiche ${courtId(conflit)} a été supprimée entre-temps sur cet appareil.`,
    };
  }
  if (stockee !== null) {
    return {
      message: `La fiche ${courtId(conflit)} a changé entre-temps sur cet appareil : comparez de nouveau les deux versions.`,
      nouveauConflit: { ...conflit, local: stockee },
    };
  }
  await donnees.journaliser(
    auteur,
    choix === 'local' ? 'CONFLIT_RESOLU_LOCAL' : 'CONFLIT_RESOLU_DISTANT',
    `${conflit.table}:${conflit.id}`,
    `version=${version}`,
  );
  const issue = choix === 'local' ? 'version locale conservée' : 'version distante appliquée';
  return { message: `Conflit résolu sur ${courtId(conflit)} (${issue}).` };
}
