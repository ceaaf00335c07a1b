/**
 * Pages d'un document qui compte ses lignes page par page (registre du personnel) : le même
 * découpage sert au PDF, à l'aperçu et à l'impression, pour que les comptes disent la même chose.
 */
import type { DescriptionDocument } from './descriptionDocument';
import { lignesParPage } from './pagesApercu';

export interface PageComptee {
  debut: number;
  fin: number;
  /** Ligne de bas de page : compte de la page, cumul, et total sur la dernière. */
  texte: string;
}

export function pagesComptees(d: DescriptionDocument): PageComptee[] | null {
  if (!d.totalParPage) return null;
  const parPage = lignesParPage(d.orientation ?? 'portrait');
  const total = d.lignes.length;
  const pages: PageComptee[] = [];
  for (let debut = 0; debut === 0 || debut < total; debut += parPage) {
    const fin = Math.min(total, debut + parPage);
    const derniere = fin === total;
    pages.push({
      debut,
      fin,
      texte:
        `${d.totalParPage} de la page : ${fin - debut} · cumulé : ${fin}` +
        (derniere ? ` · ${d.totalParPage.toLowerCase()} total : ${total}` : ''),
    });
  }
  return pages;
}
