/** Phrases d'un plan d'import : « 0 nouvelle, 1 mise à jour, 3 lignes refusées (lignes 7, 19, 22 : …) ». */
import type { LigneRefusee, PlanImport } from './planImport';

/** En français, zéro et un s'accordent au singulier. */
const accord = (n: number, singulier: string, pluriel: string) =>
  `${n} ${n <= 1 ? singulier : pluriel}`;

const NUMEROS_CITES = 10;

function resumeRefus(refusees: readonly LigneRefusee[]): string {
  const numeros = refusees.slice(0, NUMEROS_CITES).map((r) => r.numero);
  const suite = refusees.length > NUMEROS_CITES ? '…' : '';
  const motifs = [...new Set(refusees.map((r) => r.motif))].join(' ; ');
  const lignes = refusees.length === 1 ? 'ligne' : 'lignes';
  return `${accord(refusees.length, 'ligne refusée', 'lignes refusées')} (${lignes} ${numeros.join(', ')}${suite} : ${motifs})`;
}

export function resumePlan(plan: PlanImport): string {
  const parties = [
    accord(plan.nouvelles.length, 'nouvelle', 'nouvelles'),
    accord(plan.misesAJour.length, 'mise à jour', 'mises à jour'),
  ];
  if (plan.inchangees > 0) parties.push(accord(plan.inchangees, 'inchangée', 'inchangées'));
  if (plan.refusees.length > 0) parties.push(resumeRefus(plan.refusees));
  return parties.join(', ');
}

export const colonnesIgnorees = (plan: PlanImport) =>
  plan.colonnesIgnorees.length > 0
    ? `Colonnes sans champ correspondant, ignorées : ${plan.colonnesIgnorees.join(', ')}.`
    : '';
