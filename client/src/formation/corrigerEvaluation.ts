/** Correction d'une évaluation : note du passage, meilleure note gardée, titre fixé au premier passage. */
import { dateDuJour } from '../noyau/dates';
import type { DefinitionModule } from '../noyau/definitions';
import { infosApplication } from '../noyau/infosApplication';
import { questionsModule } from './questionsModule';
import { idResultat, SEUIL_REUSSITE, type ResultatFormation } from '../noyau/resultatFormation';

/** Réponses choisies : position de l'option, par identifiant de question. */
export type ReponsesQuiz = Readonly<Record<string, number>>;

export type Correction =
  | { complete: false; message: string }
  | {
      complete: true;
      /** Note de ce passage, pas la meilleure. */
      score: number;
      bonnes: number;
      resultat: ResultatFormation;
      message: string;
    };

export const MESSAGE_QUIZ_INCOMPLET =
  "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.";

/** Les quatre derniers chiffres de l'instant en millisecondes. */
export const quatreChiffres = (ms: number): string => String(ms).slice(-4).padStart(4, '0');

export function corrigerEvaluation(
  module: DefinitionModule,
  reponses: ReponsesQuiz,
  apprenant: string,
  precedent: ResultatFormation | undefined,
  maintenantMs: number = Date.now(),
): Correction {
  const questions = questionsModule(module);
  if (questions.some((q) => reponses[q.id] === undefined)) {
    return { complete: false, message: MESSAGE_QUIZ_INCOMPLET };
  }
  const bonnes = questions.filter((q) => reponses[q.id] === q.bonne).length;
  const score = 4 * bonnes;
  const note = Math.max(precedent?.note ?? 0, score);
  const aujourdhui = dateDuJour(new Date(maintenantMs));
  const reussi = note >= SEUIL_REUSSITE;
  const resultat: ResultatFormation = {
    id: idResultat(apprenant, module.id),
    apprenant_id: apprenant,
    module_id: module.id,
    etat: reussi ? 'reussi' : 'en_cours',
    note,
    reference:
      precedent?.reference ??
      `CERT-${infosApplication.prefixeHwid}-${module.id.toUpperCase()}-${quatreChiffres(maintenantMs)}`,
  };
  const dateReussite = reussi ? (precedent?.date_reussite ?? aujourdhui) : precedent?.date_reussite;
  const dateDelivrance = reussi
    ? (precedent?.date_delivrance ?? aujourdhui)
    : precedent?.date_delivrance;
  if (dateReussite) resultat.date_reussite = dateReussite;
  if (dateDelivrance) resultat.date_delivrance = dateDelivrance;
  const message =
    score >= SEUIL_REUSSITE
      ? `Évaluation réussie pour « ${module.nom} » : ${score}/20 (${bonnes}/5 bonnes réponses). Certificat officiel débloqué !`
      : `Note obtenue : ${score}/20 (${bonnes}/5). Le seuil requis est de ${SEUIL_REUSSITE}/20 — relisez le guide et réessayez.`;
  return { complete: true, score, bonnes, resultat, message };
}
