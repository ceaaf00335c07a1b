/** Message WhatsApp préparé : lien public de discussion, ouvert par l'hôte ou par la page. */
import { appelerHote, hotePresent } from '../hote/pontHote';

/** Numéro WhatsApp d'assistance de l'éditeur, utilisé sans destinataire. */
export const NUMERO_WHATSAPP_EDITEUR = '242060000000';

export const MESSAGE_WHATSAPP =
  "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.";

export function lienWhatsApp(message: string, numero = ''): string {
  const chiffres = numero.replace(/\D/g, '') || NUMERO_WHATSAPP_EDITEUR;
  return `https://wa.me/${chiffres}?text=${encodeURIComponent(message)}`;
}

export async function ouvrirWhatsApp(
  message: string,
  numero = '',
): Promise<{ ok: true; url: string; message: string }> {
  const url = lienWhatsApp(message, numero);
  let ouvert = false;
  if (hotePresent()) {
    try {
      await appelerHote('ouvrir_url_externe', { url });
      ouvert = true;
    } catch {
      ouvert = false;
    }
  }
  if (!ouvert) window.open(url, '_blank', 'noopener,noreferrer');
  return { ok: true, url, message: MESSAGE_WHATSAPP };
}
