import { describe, expect, it } from 'vitest';
import { corrigerEvaluation, type ReponsesQuiz } from '../../src/formation/corrigerEvaluation';
import { demandeDiplome } from '../../src/formation/demandesTitre';
import { questionsModule } from '../../src/formation/questionsModule';
import type { ResultatFormation } from '../../src/noyau/resultatFormation';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import type { DefinitionModule } from '../../src/noyau/definitions';
import { moduleParId } from '../espace/fichesDeTest';

const nb = (t: string) => t.replace(/ ([:;!?»])/g, '\u00a0$1').replace(/« /g, '«\u00a0');

describe('questions tirées du catalogue', () => {
  it.each(catalogueModules.map((m) => [m.id, m] as const))('%s', (_id, module) => {
    const questions = questionsModule(module);
    expect(questions.map((q) => q.id)).toEqual(['q1', 'q2', 'q3', 'q4', 'q5']);
    expect(questions.map((q) => q.bonne)).toEqual([0, 1, 1, 0, 1]);
    expect(questions[0].question).toBe(
      nb(`Quel objet métier principal gère le module « ${module.nom} » ?`),
    );
    expect(questions[0].options[0]).toBe(module.objetCentral);
    expect(questions[1].options[1]).toBe(module.champs.find((c) => c.obligatoire)?.libelle);
    expect(questions[2].options[1]).toBe(module.documents[0].nom);
    for (const q of questions) expect(q.options).toHaveLength(3);
  });

  const nu = moduleParId('module2');
  it.each<[string, DefinitionModule, string, string]>([
    [
      'sans champ obligatoire : premier champ',
      { ...nu, champs: nu.champs.map((c) => ({ ...c, obligatoire: false })) },
      nu.champs[0].libelle,
      nu.documents[0].nom,
    ],
    [
      'sans champ ni document',
      { ...nu, champs: [], documents: [] },
      'Référence',
      `Document ${nu.nom} A4`,
    ],
  ])('%s', (_cas, module, champ, document) => {
    const [, q2, q3] = questionsModule(module);
    expect(q2.options[1]).toBe(champ);
    expect(q3.options[1]).toBe(document);
  });
});

const MODULE = moduleParId('module3');
/** Réponses qui donnent `bonnes` réponses justes sur cinq. */
function reponses(bonnes: number): ReponsesQuiz {
  return Object.fromEntries(
    questionsModule(MODULE).map((q, i) => [q.id, i < bonnes ? q.bonne : (q.bonne + 1) % 3]),
  );
}
const JOUR_1 = Date.UTC(2026, 11, 2, 10, 0, 0, 4821);
const JOUR_2 = Date.UTC(2026, 11, 9, 10, 0, 0, 137);

describe('correction notée sur 20', () => {
  it('refuse un quiz incomplet sans rien produire', () => {
    const { q5: _oubliee, ...quatre } = reponses(5);
    expect(corrigerEvaluation(MODULE, quatre, 'Awa', undefined, JOUR_1)).toEqual({
      complete: false,
      message: nb("Répondez à l'ensemble des 5 questions avant de valider votre évaluation."),
    });
  });

  // Passages successifs d'un même apprenant : [bonnes réponses, jour, score, note gardée, état, dates].
  it.each<[string, number[], number, number, 'reussi' | 'en_cours', string | undefined]>([
    ['12/20 au premier passage : à reprendre, référence créée', [3], 12, 12, 'en_cours', undefined],
    ['16/20 après 12/20 : réussi le jour du succès', [3, 4], 16, 16, 'reussi', '09/12/2026'],
    ['20/20 après 16/20 : dates du premier succès gardées', [4, 5], 20, 20, 'reussi', '02/12/2026'],
    ['8/20 après 16/20 : la meilleure note reste', [4, 2], 8, 16, 'reussi', '02/12/2026'],
    ['0/20', [0], 0, 0, 'en_cours', undefined],
  ])('%s', (_cas, passages, score, note, etat, date) => {
    let precedent: ResultatFormation | undefined;
    let derniere;
    passages.forEach((bonnes, i) => {
      derniere = corrigerEvaluation(
        MODULE,
        reponses(bonnes),
        'Awa Ngoma',
        precedent,
        [JOUR_1, JOUR_2][i],
      );
      if (!derniere.complete) throw new Error('quiz complet attendu');
      precedent = derniere.resultat;
    });
    expect(derniere).toMatchObject({ complete: true, score, bonnes: passages.at(-1) });
    expect(precedent).toEqual({
      id: 'Awa Ngoma::module3',
      apprenant_id: 'Awa Ngoma',
      module_id: 'module3',
      etat,
      note,
      reference: 'CERT-DAD-MODULE3-4821',
      ...(date ? { date_reussite: date, date_delivrance: date } : {}),
    });
  });

  it.each([
    [
      4,
      nb(
        `Évaluation réussie pour « ${MODULE.nom} » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !`,
      ),
    ],
    [
      2,
      nb(
        'Note obtenue : 8/20 (2/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.',
      ),
    ],
  ])(
    'message du passage à %i bonnes réponses, même après une meilleure note',
    (bonnes, message) => {
      const precedent: ResultatFormation = {
        id: 'Awa::module3',
        apprenant_id: 'Awa',
        module_id: 'module3',
        etat: 'reussi',
        note: 20,
        reference: 'CERT-DAD-MODULE3-0001',
      };
      expect(corrigerEvaluation(MODULE, reponses(bonnes), 'Awa', precedent, JOUR_2)).toMatchObject({
        message,
      });
    },
  );
});

describe('diplôme', () => {
  it('daté du jour, référence tirée de l’instant : deux jours, deux diplômes', () => {
    expect(demandeDiplome('Awa', JOUR_1)).toEqual({
      typeTitre: 'diplome',
      apprenant: 'Awa',
      dateReussite: '02/12/2026',
      dateDelivrance: '02/12/2026',
      reference: 'DIPL-DAD-4821',
    });
    expect(demandeDiplome('Awa', JOUR_2)).toMatchObject({
      dateDelivrance: '09/12/2026',
      reference: 'DIPL-DAD-0137',
    });
  });
});
