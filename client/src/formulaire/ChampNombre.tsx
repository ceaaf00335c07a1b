/** Saisie numérique : texte tel que tapé pendant la saisie, chiffres groupés une fois le champ quitté. */
import { useState } from 'preact/hooks';
import { afficherNombre, analyserNombre, type TypeNumerique } from '../noyau/nombres';

export function ChampNombre({
  id,
  type,
  valeur,
  placeholder,
  centre,
  invalide,
  idErreur,
  changer,
}: {
  id: string;
  type: TypeNumerique;
  /** Un nombre, vide, ou le texte tapé qui n'est pas un nombre du champ (alors `invalide`). */
  valeur: unknown;
  placeholder: string;
  centre: boolean;
  invalide: boolean;
  idErreur: string;
  changer: (valeur: number | string) => void;
}) {
  // Tant que le champ a le focus, on montre exactement ce que l'utilisateur tape (« - », « 16, »).
  const [brut, setBrut] = useState<string | null>(null);
  // Un texte refusé reste tel que tapé après la sortie du champ : rien n'est réécrit en silence.
  const horsFocus =
    invalide && typeof valeur === 'string' ? valeur : afficherNombre(valeur, type, false);
  return (
    <input
      id={id}
      data-testid={id}
      type="text"
      inputMode={type === 'decimal' ? 'decimal' : 'numeric'}
      autoComplete="off"
      class={centre ? 'texte-centre' : undefined}
      placeholder={placeholder}
      aria-invalid={invalide}
      aria-describedby={idErreur}
      value={brut ?? horsFocus}
      onFocus={(e) => {
        // Le texte brut remplace le texte groupé tout de suite, entièrement sélectionné :
        // une frappe le remplace au lieu de s'y ajouter.
        const brutAuFocus = afficherNombre(valeur, type, true);
        e.currentTarget.value = brutAuFocus;
        e.currentTarget.select();
        setBrut(brutAuFocus);
      }}
      onBlur={() => setBrut(null)}
      onInput={(e) => {
        setBrut(e.currentTarget.value);
        changer(analyserNombre(e.currentTarget.value, type === 'decimal'));
      }}
    />
  );
}
