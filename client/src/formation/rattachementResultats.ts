/**
 * Rattachement des résultats rangés sous le nom complet de l'apprenant, avant qu'ils ne le
 * soient sous l'identifiant de son compte. Fait une seule fois par poste : un nom devenu unique
 * plus tard (homonyme renommé, nouveau compte) ne doit pas hériter des résultats d'un autre.
 */
import type { Compte } from '../acces/compte';
import { idResultat, type ResultatFormation } from './resultatFormation';

export const CLE_RATTACHEMENT_FORMATION = 'formation_par_compte';

export interface Rattachement {
  /** Résultats réécrits sous l'identifiant du compte. */
  ecrits: ResultatFormation[];
  /** Identifiants des résultats rangés sous un nom, remplacés par les précédents. */
  retires: string[];
}

/**
 * Un résultat rangé sous un nom va au seul compte qui porte ce nom. Pour des homonymes, ou un
 * nom que plus aucun compte ne porte, on ne sait pas qui l'a obtenu : il reste en place, sans
 * être montré. Un résultat déjà présent sous le compte n'est jamais écrasé.
 */
export function rattacherAuxComptes(
  resultats: readonly ResultatFormation[],
  comptes: readonly Pick<Compte, 'id' | 'nom_complet'>[],
): Rattachement {
  const idsComptes = new Set(comptes.map((c) => c.id));
  const presents = new Set(resultats.map((r) => r.id));
  const rattachement: Rattachement = { ecrits: [], retires: [] };
  for (const resultat of resultats) {
    if (idsComptes.has(resultat.apprenant_id)) continue;
    const porteurs = comptes.filter((c) => c.nom_complet === resultat.apprenant_id);
    if (porteurs.length !== 1) continue;
    const apprenant = porteurs[0]!.id;
    const id = idResultat(apprenant, resultat.module_id);
    if (presents.has(id)) continue;
    presents.add(id);
    rattachement.ecrits.push({ ...resultat, id, apprenant_id: apprenant });
    rattachement.retires.push(resultat.id);
  }
  return rattachement;
}
