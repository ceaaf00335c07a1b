/**
 * Contenu d'une cellule de texte d'un tableau de fiches : la marque d'exemple en tête de ligne, et
 * la mention d'un lien vers une fiche disparue à la place de la valeur.
 */
export function ContenuCellule({
  texte,
  mention,
  exemple,
  court,
}: {
  texte: string;
  mention: string | undefined;
  exemple: boolean;
  /** Téléphone : la marque tient en deux lettres. */
  court?: boolean;
}) {
  return (
    <>
      {exemple &&
        (court ? (
          <span class="badge-exemple petit">EX</span>
        ) : (
          <span class="badge-exemple">EXEMPLE</span>
        ))}
      {mention ? <span class="lien-disparu">{mention}</span> : texte}
    </>
  );
}
