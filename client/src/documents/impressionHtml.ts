/**
 * Impression d'une page HTML dans un cadre caché. Le cadre est isolé (sandbox sans scripts) : une
 * valeur piégée d'une fiche ne peut ni s'exécuter ni atteindre les commandes de l'hôte.
 */
export interface ResultatImpression {
  ok: true;
  message: string;
}

export const MESSAGE_IMPRESSION_ENVOYEE = "Aperçu d'impression A4 envoyé vers l'imprimante.";
export const MESSAGE_IMPRESSION_PAGE = "Fenêtre d'impression ouverte.";

const STYLE_CADRE = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0;visibility:hidden';
const DELAI_IMPRESSION_MS = 180;
const DELAI_RETRAIT_MS = 3000;

function imprimerPage(): ResultatImpression {
  window.print();
  return { ok: true, message: MESSAGE_IMPRESSION_PAGE };
}

export function imprimerHtml(
  html: string,
  _titre?: string,
  _orientation?: string,
): ResultatImpression {
  try {
    const avant = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    const cadre = document.createElement('iframe');
    cadre.setAttribute('style', STYLE_CADRE);
    cadre.setAttribute('aria-hidden', 'true');
    // Même origine pour pouvoir écrire et imprimer le document, mais aucun script n'y tourne.
    cadre.setAttribute('sandbox', 'allow-same-origin allow-modals');
    document.body.appendChild(cadre);
    const doc = cadre.contentDocument;
    if (!doc) {
      cadre.remove();
      return imprimerPage();
    }
    doc.open();
    doc.write(html);
    doc.close();
    setTimeout(() => {
      try {
        cadre.contentWindow?.focus();
        if (!cadre.contentWindow) throw new Error('cadre sans fenêtre');
        cadre.contentWindow.print();
      } catch {
        window.print();
      }
      // Le clavier revient à la page (Échap, raccourcis) une fois la boîte d'impression passée.
      window.focus();
      avant?.focus();
      setTimeout(() => cadre.remove(), DELAI_RETRAIT_MS);
    }, DELAI_IMPRESSION_MS);
    return { ok: true, message: MESSAGE_IMPRESSION_ENVOYEE };
  } catch {
    return imprimerPage();
  }
}
