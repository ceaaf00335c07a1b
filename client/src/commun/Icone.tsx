/** Icône de l'interface, désignée par son seul nom ; elle prend la couleur du texte qui l'entoure. */

// Une url() passée par variable CSS se résout contre la feuille de style (assets/) :
// l'adresse est donc rendue absolue depuis la page.
function adresseIcone(nom: string): string {
  return new URL(`./icones/${nom}.svg`, document.baseURI).href;
}

export function Icone({ nom, taille }: { nom: string; taille?: 'petite' | 'grande' }) {
  const classe = taille ? `icone icone-${taille}` : 'icone';
  return (
    <span
      class={classe}
      aria-hidden="true"
      style={{ '--icone': `url("${adresseIcone(nom)}")` } as Record<string, string>}
    />
  );
}
