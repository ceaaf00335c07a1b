/** Marque de l'éditeur (société fictive de démonstration), dessinée ici pour rester hors ligne. */
export function MarqueEditeur({ classe }: { classe?: string }) {
  return (
    <svg
      class={classe}
      viewBox="0 0 120 36"
      width={120}
      height={36}
      role="img"
      aria-label="Logo officiel TANDIK"
    >
      <title>Logo officiel TANDIK</title>
      <rect x="1" y="4" width="28" height="28" rx="7" fill="#E8A808" />
      <path d="M8 12h14M15 12v14" stroke="#1D3F91" stroke-width="3.2" stroke-linecap="round" />
      <text
        x="36"
        y="22"
        font-family="Inter, system-ui, sans-serif"
        font-size="14"
        font-weight="800"
        letter-spacing="1.5"
        fill="currentColor"
      >
        TANDIK
      </text>
      <text
        x="36"
        y="32"
        font-family="Inter, system-ui, sans-serif"
        font-size="7"
        letter-spacing="0.6"
        fill="currentColor"
        opacity="0.7"
      >
        STUDIO LOGICIEL
      </text>
    </svg>
  );
}
