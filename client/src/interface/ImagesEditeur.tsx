/** Signature manuscrite et cachet rond de l'éditeur fictif, dessinés en SVG pour rester hors ligne. */

export function SignatureEditeur() {
  return (
    <svg
      viewBox="0 0 160 70"
      width={160}
      height={70}
      role="img"
      aria-label="Signature du responsable"
    >
      <path
        d="M8 48c10-22 18-34 24-30s-8 32-2 34 14-30 22-28-2 24 4 24 10-18 16-18 2 14 8 14 12-10 18-12c6-2 8 6 14 4s10-8 18-10"
        fill="none"
        stroke="#1D3F91"
        stroke-width="2.2"
        stroke-linecap="round"
        stroke-linejoin="round"
      />
      <path
        d="M30 58c30-4 70-6 110-10"
        fill="none"
        stroke="#1D3F91"
        stroke-width="1.6"
        stroke-linecap="round"
      />
    </svg>
  );
}

export function CachetEditeur() {
  return (
    <svg viewBox="0 0 100 100" width={92} height={92} role="img" aria-label="Cachet de l'éditeur">
      <defs>
        <path id="arc-cachet" d="M50 50m-36 0a36 36 0 1 1 72 0a36 36 0 1 1 -72 0" />
      </defs>
      <g fill="none" stroke="#B42318" opacity="0.85">
        <circle cx="50" cy="50" r="46" stroke-width="2.5" />
        <circle cx="50" cy="50" r="27" stroke-width="1.5" />
      </g>
      <text
        font-family="Inter, system-ui, sans-serif"
        font-size="7.2"
        font-weight="700"
        fill="#B42318"
        opacity="0.85"
      >
        <textPath href="#arc-cachet" textLength="222" lengthAdjust="spacingAndGlyphs">
          STUDIO TANDIK LOGICIELS • BRAZZAVILLE •
        </textPath>
      </text>
      <text
        x="50"
        y="48"
        text-anchor="middle"
        font-family="Inter, system-ui, sans-serif"
        font-size="9"
        font-weight="800"
        fill="#B42318"
        opacity="0.85"
      >
        ÉDITEUR
      </text>
      <text
        x="50"
        y="59"
        text-anchor="middle"
        font-family="Inter, system-ui, sans-serif"
        font-size="7"
        fill="#B42318"
        opacity="0.85"
      >
        fictif
      </text>
    </svg>
  );
}
