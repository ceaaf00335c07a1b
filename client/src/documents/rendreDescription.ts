/**
 * Rendu d'une description en PDF, de préférence dans un travailleur dédié ; si la page ne peut pas
 * en démarrer un, le rendu se fait dans la page (plus lent à l'écran, même fichier).
 */
import { construireDefinitionPdf } from './definitionPdf';
import type { DescriptionDocument } from './descriptionDocument';
import { rendrePdfBase64 } from './rendrePdf';

interface Reponse {
  id: number;
  base64?: string;
  erreur?: string;
}

let travailleur: Worker | null | undefined;
let prochainId = 0;
const attentes = new Map<number, { resoudre: (b: string) => void; rejeter: (e: Error) => void }>();

function obtenirTravailleur(): Worker | null {
  if (travailleur !== undefined) return travailleur;
  try {
    travailleur = new Worker(new URL('./travailleurPdf.ts', import.meta.url), { type: 'module' });
    travailleur.onmessage = (e: MessageEvent<Reponse>) => {
      const attente = attentes.get(e.data.id);
      attentes.delete(e.data.id);
      if (e.data.base64 !== undefined) attente?.resoudre(e.data.base64);
      else attente?.rejeter(new Error(e.data.erreur ?? 'rendu PDF interrompu'));
    };
    travailleur.onerror = () => {
      // Travailleur refusé ou tombé : les rendus en attente repassent par la page.
      travailleur = null;
      for (const [, attente] of attentes) attente.rejeter(new Error('travailleur indisponible'));
      attentes.clear();
    };
  } catch {
    travailleur = null;
  }
  return travailleur;
}

function rendreDansTravailleur(t: Worker, description: DescriptionDocument): Promise<string> {
  return new Promise((resoudre, rejeter) => {
    const id = ++prochainId;
    attentes.set(id, { resoudre, rejeter });
    t.postMessage({ id, description });
  });
}

export async function rendreDescriptionPdf(description: DescriptionDocument): Promise<string> {
  const t = typeof Worker === 'undefined' ? null : obtenirTravailleur();
  if (t) {
    try {
      return await rendreDansTravailleur(t, description);
    } catch (e) {
      if (travailleur !== null) throw e;
    }
  }
  return rendrePdfBase64(construireDefinitionPdf(description));
}
