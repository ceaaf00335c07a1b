/** Marque de l'éditeur (société fictive de démonstration), dessinée ici pour rester hors ligne. */

function dessinMarque(couleurTexte: string): string {
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 36" width="120" height="36">
<rect x="1" y="4" width="28" height="28" rx="7" fill="#E8A808"/>
<path d="M8 12h14M15 12v14" stroke="#1D3F91" stroke-width="3.2" stroke-linecap="round"/>
<text x="36" y="22" font-family="Inter, system-ui, sans-serif" font-size="14" font-weight="800" letter-spacing="1.5" fill="${couleurTexte}">TANDIK</text>
<text x="36" y="32" font-family="Inter, system-ui, sans-serif" font-size="7" letter-spacing="0.6" fill="${couleurTexte}" opacity="0.75">STUDIO LOGICIEL</text>
</svg>`;
}

const MARQUES = {
  claire: `data:image/svg+xml,${encodeURIComponent(dessinMarque('#1D3F91'))}`,
  sombre: `data:image/svg+xml,${encodeURIComponent(dessinMarque('#A9BFF2'))}`,
};

/** Sur fond sombre, le texte de la marque passe en bleu clair pour rester lisible. */
export function MarqueEditeur({
  classe,
  surFondSombre,
}: {
  classe?: string;
  surFondSombre?: boolean;
}) {
  return (
    <img
      class={classe}
      src={surFondSombre ? MARQUES.sombre : MARQUES.claire}
      alt="Logo officiel TANDIK"
      width={120}
      height={36}
    />
  );
}
