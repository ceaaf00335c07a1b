/** Récapitulatif d'une fiche pour WhatsApp : organisme et objet en gras, puis chaque champ renseigné. */
import { valeurAffichee } from '../commun/valeurCellule';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { texteValeurRogne } from '../noyau/texteValeur';

export function resumeWhatsApp(
  definition: DefinitionModule,
  fiche: Fiche,
  nomOrganisme: string,
  devise: string,
): string {
  const lignes = [`*${nomOrganisme} — ${definition.objetCentral}*`];
  for (const champ of definition.champs) {
    const valeur = fiche[champ.cle];
    if (texteValeurRogne(valeur) === '') continue;
    lignes.push(`- ${champ.libelle} : ${valeurAffichee(champ, valeur, devise)}`);
  }
  return lignes.join('\n');
}
