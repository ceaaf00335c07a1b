/** Tout texte venu d'une fiche ou des paramètres passe par ici avant d'entrer dans du HTML. */
const ENTITES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

export const echapperHtml = (texte: string) => texte.replace(/[&<>"]/g, (c) => ENTITES[c]);
