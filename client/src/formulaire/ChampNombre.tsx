/** Saisie numérique : texte tel que tapé pendant la saisie, chiffres groupés une fois le champ quitté. */
import { useState } from 'preact/hooks';
import {
  afficherNombre,
  analyserNombre,
  contientSeparateurDecimal,
  MESSAGE_NOMBRE_ENTIER,
  type TypeNumerique,
} from '../noyau/nombres';

export function ChampNombre({
  id,
  type,
  valeur,
  placeholder,
  centre,
  invalide,
  idErreur,
  changer,
  signaler,
}: {
  id: string;
  type: TypeNumerique;
  valeur: unknown;
  placeholder: string;
  centre: boolean;
  invalide: boolean;
  idErreur: string;
  changer: (valeur: number | '') => void;
  /** Message propre au champ (frappe refusée), vide pour l'effacer. */
  signaler: (message: string) => void;
}) {
  // Tant que le champ a le focus, on montre exactement ce que l'utilisateur tape (« - », « 16, »).
  const [brut, setBrut] = useState<string | null>(null);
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
      value={brut ?? afficherNombre(valeur, type, false)}
      onFocus={(e) => {
        // Le texte brut remplace le texte groupé tout de suite, entièrement sélectionné :
        // une frappe le remplace au lieu de s'y ajouter.
        const brutAuFocus = afficherNombre(valeur, type, true);
        e.currentTarget.value = brutAuFocus;
        e.currentTarget.select();
        setBrut(brutAuFocus);
      }}
      onBlur={() => {
        setBrut(null);
        signaler('');
      }}
      onInput={(e) => {
        const champ = e.currentTarget;
        // Une virgule dans un montant ne doit jamais coller les centimes aux francs : la frappe
        // (ou le collage) est refusée et le texte précédent revient, curseur compris.
        if (type !== 'decimal' && contientSeparateurDecimal(champ.value)) {
          const precedent = brut ?? afficherNombre(valeur, type, true);
          const curseur = Math.max(0, (champ.selectionStart ?? precedent.length) - 1);
          champ.value = precedent;
          champ.setSelectionRange(curseur, curseur);
          signaler(MESSAGE_NOMBRE_ENTIER);
          return;
        }
        // Le message reste jusqu'à la sortie du champ : les chiffres tapés ensuite ne l'effacent pas.
        setBrut(champ.value);
        changer(analyserNombre(champ.value, type === 'decimal'));
      }}
    />
  );
}
