/** Export CSV de la liste affichée, au dialecte des tableurs français (« ; », BOM, CRLF). */
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { texteVersBase64 } from './base64';
import { enregistrerFichier } from './enregistrementFichier';
import { nomCsvListe } from './nomsFichiers';
import { protegerFormule } from './formulesTableur';

export const TYPE_CSV = 'text/csv;charset=utf-8';

/** Un nombre part en virgule décimale : un tableur français lit « 150000.5 » comme un texte. */
function texteDeValeur(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return '';
  return typeof valeur === 'number' ? String(valeur).replace('.', ',') : String(valeur);
}

function celluleCsv(valeur: unknown): string {
  const texte = protegerFormule(texteDeValeur(valeur));
  return /[;"\r\n]/.test(texte) ? `"${texte.replace(/"/g, '""')}"` : texte;
}

/** Tableau de valeurs en texte CSV : BOM, « ; » entre les cellules, CRLF entre les lignes. */
export const texteCsvLignes = (lignes: readonly (readonly unknown[])[]): string =>
  `\uFEFF${lignes.map((l) => l.map(celluleCsv).join(';')).join('\r\n')}`;

export const texteCsv = (definition: DefinitionModule, fiches: readonly Fiche[]): string =>
  texteCsvLignes([
    definition.champs.map((c) => c.libelle),
    ...fiches.map((f) => definition.champs.map((c) => f[c.cle])),
  ]);

export async function exporterCsv(
  definition: DefinitionModule,
  fiches: readonly Fiche[],
): Promise<string> {
  if (fiches.length === 0) return '';
  const resultat = await enregistrerFichier(
    nomCsvListe(definition),
    TYPE_CSV,
    texteVersBase64(texteCsv(definition, fiches)),
    false,
  );
  return resultat.ok
    ? `${fiches.length} ligne(s) CSV exportée(s). ${resultat.message}`
    : resultat.message;
}
