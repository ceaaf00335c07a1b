/** Conteneur d'un champ du formulaire : sa part de ligne et ses attributs de disposition. */
import type { ComponentChildren } from 'preact';
import type { ColonneTelephone } from './colonnesTelephone';
import type { DispositionChamp } from './dispositionLignes';

export function CelluleChamp({
  disposition,
  colonne,
  pleineLargeurSansPart,
  children,
}: {
  disposition: Pick<DispositionChamp, 'profil' | 'pourcentage' | 'ligneIndex'> | undefined;
  colonne: ColonneTelephone;
  /** Sans part calculée : 50 % pour un champ court, sinon toute la ligne. */
  pleineLargeurSansPart: boolean;
  children: ComponentChildren;
}) {
  const part = disposition ? disposition.pourcentage : pleineLargeurSansPart ? 100 : 50;
  return (
    <div
      class={`cellule-champ${disposition?.profil === 'compact' ? ' compact' : ''}`}
      style={
        { '--tandik-ratio': `${part}%`, '--tandik-part': String(part) } as Record<string, string>
      }
      data-ratio-pct={disposition?.pourcentage}
      data-profil-largeur={disposition?.profil}
      data-ligne-form={disposition?.ligneIndex}
      data-mob-col={colonne}
    >
      {children}
    </div>
  );
}
