/**
 * Rendu d'une description en PDF, de préférence dans un travailleur dédié ; si la page ne peut pas
 * en démarrer un, le rendu se fait dans la page (plus lent à l'écran, même fichier). Un long rendu
 * peut être annulé : le travailleur est arrêté net, le suivant en démarre un neuf.
 */
import { construireDefinitionPdfParties } from './definitionPdf';
import type { DescriptionDocument } from './descriptionDocument';
import { prechargerEcrivain, rendrePdfBase64 } from './rendrePdf';

interface Reponse {
  id: number;
  base64?: string;
  progression?: number;
  erreur?: string;
}

interface Attente {
  resoudre: (b: string) => void;
  rejeter: (e: Error) => void;
  progression?: (part: number) => void;
}

export interface SuiviRendu {
  progression?: (part: number) => void;
  annulation?: AbortSignal;
}

export const MESSAGE_ANNULATION = 'Création du PDF annulée.';

let travailleur: Worker | null | undefined;
let prochainId = 0;
const attentes = new Map<number, Attente>();

function abandonnerAttentes(raison: string) {
  for (const [, attente] of attentes) attente.rejeter(new Error(raison));
  attentes.clear();
}

function obtenirTravailleur(): Worker | null {
  if (travailleur !== undefined) return travailleur;
  try {
    travailleur = new Worker(new URL('./travailleurPdf.ts', import.meta.url), { type: 'module' });
    travailleur.onmessage = (e: MessageEvent<Reponse>) => {
      const attente = attentes.get(e.data.id);
      if (e.data.progression !== undefined) {
        attente?.progression?.(e.data.progression);
        return;
      }
      attentes.delete(e.data.id);
      if (e.data.base64 !== undefined) attente?.resoudre(e.data.base64);
      else attente?.rejeter(new Error(e.data.erreur ?? 'rendu PDF interrompu'));
    };
    travailleur.onerror = () => {
      // Travailleur refusé ou tombé : les rendus en attente repassent par la page.
      travailleur = null;
      abandonnerAttentes('travailleur indisponible');
    };
  } catch {
    travailleur = null;
  }
  return travailleur;
}

/** Arrêt du travailleur en plein rendu : tout ce qu'il tenait en mémoire part avec lui. */
function arreterTravailleur(t: Worker) {
  t.terminate();
  if (travailleur === t) travailleur = undefined;
  abandonnerAttentes(MESSAGE_ANNULATION);
}

function rendreDansTravailleur(
  t: Worker,
  parties: readonly DescriptionDocument[],
  titre: string,
  suivi: SuiviRendu,
): Promise<string> {
  return new Promise((resoudre, rejeter) => {
    const id = ++prochainId;
    const arreter = () => arreterTravailleur(t);
    // Une annulation après la fin ne doit pas arrêter le travailleur d'un rendu suivant.
    const finir = () => suivi.annulation?.removeEventListener('abort', arreter);
    attentes.set(id, {
      resoudre: (b) => {
        finir();
        resoudre(b);
      },
      rejeter: (e) => {
        finir();
        rejeter(e);
      },
      progression: suivi.progression,
    });
    suivi.annulation?.addEventListener('abort', arreter, { once: true });
    t.postMessage({ id, parties, titre });
  });
}

/**
 * L'écrivain PDF et ses polices chargés dans le travailleur dès qu'un document est en vue (choix
 * d'un mois) : leur chargement ne s'ajoute plus au premier rendu de la séance.
 */
export function prechargerRenduPdf(): void {
  const t = typeof Worker === 'undefined' ? null : obtenirTravailleur();
  if (t) t.postMessage('precharger');
  else prechargerEcrivain();
}

/** Plusieurs descriptions en un seul PDF, chacune depuis une nouvelle page. */
export async function rendrePartiesPdf(
  parties: readonly DescriptionDocument[],
  titre: string,
  suivi: SuiviRendu = {},
): Promise<string> {
  if (suivi.annulation?.aborted) throw new Error(MESSAGE_ANNULATION);
  const t = typeof Worker === 'undefined' ? null : obtenirTravailleur();
  if (t) {
    try {
      return await rendreDansTravailleur(t, parties, titre, suivi);
    } catch (e) {
      if (travailleur !== null) throw e;
    }
  }
  return rendrePdfBase64(construireDefinitionPdfParties(parties, titre), suivi.progression);
}

export const rendreDescriptionPdf = (description: DescriptionDocument): Promise<string> =>
  rendrePartiesPdf([description], description.titre);
