/** Liste déroulante des pays et de leur devise, partagée par l'initialisation et les paramètres. */
import { libellePays, listePays } from '../noyau/pays';

export function ChoixPays({
  id,
  valeur,
  choisir,
}: {
  id: string;
  valeur: string;
  choisir: (code: string) => void;
}) {
  return (
    <select
      id={id}
      data-testid={id}
      value={valeur}
      onChange={(e) => choisir(e.currentTarget.value)}
    >
      {listePays.map((p) => (
        <option key={p.code} value={p.code}>
          {libellePays(p)}
        </option>
      ))}
    </select>
  );
}
