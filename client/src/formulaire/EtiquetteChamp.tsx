/** Libellé d'un champ : texte dérivé, astérisque des champs obligatoires et « ? » portant l'aide. */
import type { LibelleDerive } from './libelleDerive';

export function EtiquetteChamp({
  pour,
  derive,
  obligatoire,
}: {
  pour: string;
  derive: LibelleDerive;
  obligatoire: boolean;
}) {
  return (
    <label for={pour} class="champ-libelle" title={derive.tooltip}>
      <span class="champ-libelle-texte">
        {derive.label}
        {/* Insécable : l'astérisque ne part jamais seul à la ligne. */}
        {obligatoire && <span class="champ-obligatoire">{'\u00a0*'}</span>}
      </span>
      <span class="champ-aide-marque" title={derive.hint} aria-hidden="true">
        ?
      </span>
    </label>
  );
}
