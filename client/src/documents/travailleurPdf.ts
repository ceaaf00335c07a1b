/// <reference lib="webworker" />
// Rendu PDF hors du fil de la page : un long état ne fige pas la fenêtre pendant sa mise en page.
import { construireDefinitionPdfParties } from './definitionPdf';
import type { DescriptionDocument } from './descriptionDocument';
import { prechargerEcrivain, rendrePdfBase64 } from './rendrePdf';

/** Une progression par centième suffit à la barre : pas un message par trait dessiné. */
const PAS_PROGRESSION = 0.01;

self.onmessage = async (
  e: MessageEvent<{ id: number; parties: DescriptionDocument[]; titre: string } | 'precharger'>,
) => {
  if (e.data === 'precharger') {
    prechargerEcrivain();
    return;
  }
  const { id, parties, titre } = e.data;
  let annoncee = 0;
  try {
    const base64 = await rendrePdfBase64(construireDefinitionPdfParties(parties, titre), (part) => {
      if (part - annoncee < PAS_PROGRESSION && part < 1) return;
      annoncee = part;
      self.postMessage({ id, progression: part });
    });
    self.postMessage({ id, base64 });
  } catch (erreur) {
    self.postMessage({ id, erreur: erreur instanceof Error ? erreur.message : String(erreur) });
  }
};
