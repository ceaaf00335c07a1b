/** Récapitulatif d'une fiche pour WhatsApp : organisme et objet en gras, puis chaque champ renseigné. */
import { estMonetaire } from '../commun/champsMonetaires';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { formaterMontant } from '../noyau/montants';

export function resumeWhatsApp(
  definition: DefinitionModule,
  fiche: Fiche,
  nomOrganisme: string,
  devise: string,
): string {
  const lignes = [`*${nomOrganisme} — ${definition.objetCentral}*`];
  for (const champ of definition.champs) {
    const valeur = fiche[champ.cle];
    if (valeur === undefined || valeur === null || String(valeur).trim() === '') continue;
    const texte = estMonetaire(champ) ? formaterMontant(valeur, devise) : String(valeur);
    lignes.push(`- ${champ.libelle} : ${texte}`);
  }
  return lignes.join('\n');
}
