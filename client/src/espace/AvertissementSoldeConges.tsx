/** Avertit, sans refuser, quand la demande de congé saisie creuserait le solde sous zéro. */
import '../documents/soldesConges.css';
import { useMemo } from 'preact/hooks';
import { texteJours } from '../commun/texteJours';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import { referenceSoldes } from '../donnees/soldesConges';
import type { DefinitionModule } from '../noyau/definitions';
import { soldeApresDemande, texteTaux } from '../noyau/soldesConges';
import { libelleFiche } from '../noyau/libelleFiche';
import { useTablesConges } from './useTablesConges';

export function AvertissementSoldeConges({
  definition,
  valeurs,
  editionId,
  source,
  taux,
}: {
  definition: DefinitionModule;
  valeurs: Record<string, unknown>;
  editionId: string | null;
  source: FichesDuMode;
  taux: number;
}) {
  const tables = useTablesConges(source, definition.congesPris !== undefined);
  const calcul = useMemo(
    () =>
      tables && soldeApresDemande(tables, definition, valeurs, editionId, taux, referenceSoldes()),
    [tables, definition, valeurs, editionId, taux],
  );
  if (!calcul || calcul.apres >= 0) return null;
  const nom = libelleFiche(calcul.avant.salarie);
  return (
    <p class="avertissement-solde" role="status" data-testid="avertissement-solde-conges">
      Attention : avec {texteJours(calcul.demandes)} demandés, le solde de congés
      {nom ? ` de ${nom}` : ''} passerait à {texteJours(calcul.apres)} (disponible :{' '}
      {texteJours(calcul.avant.solde ?? 0)} au taux de {texteTaux(taux)} j par mois).
      L'enregistrement reste possible.
    </p>
  );
}
