/** Champ d'une ligne sous son libellé ; son identifiant sert aussi d'identifiant de test. */
import type { InputHTMLAttributes } from 'preact';

export function ChampLibelle({
  id,
  libelle,
  ...saisie
}: { id: string; libelle: string } & Omit<InputHTMLAttributes<HTMLInputElement>, 'id'>) {
  return (
    <div class="champ">
      <label for={id}>{libelle}</label>
      <input id={id} data-testid={id} {...saisie} />
    </div>
  );
}
