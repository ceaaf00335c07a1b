/// <reference lib="webworker" />
// Rendu PDF hors du fil de la page : un long état ne fige pas la fenêtre pendant sa mise en page.
import { construireDefinitionPdf } from './definitionPdf';
import type { DescriptionDocument } from './descriptionDocument';
import { rendrePdfBase64 } from './rendrePdf';

self.onmessage = async (e: MessageEvent<{ id: number; description: DescriptionDocument }>) => {
  const { id, description } = e.data;
  try {
    const base64 = await rendrePdfBase64(construireDefinitionPdf(description));
    self.postMessage({ id, base64 });
  } catch (erreur) {
    self.postMessage({ id, erreur: erreur instanceof Error ? erreur.message : String(erreur) });
  }
};
