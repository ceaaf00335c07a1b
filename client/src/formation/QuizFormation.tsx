/** Évaluation d'un module : cinq questions à choix unique, notées sur 20. */
import { useEffect, useRef } from 'preact/hooks';
import type { DefinitionModule } from '../noyau/definitions';
import type { ReponsesQuiz } from './corrigerEvaluation';
import { questionsModule } from './questionsModule';

export function QuizFormation({
  module,
  reponses,
  choisir,
  annuler,
  soumettre,
  enCours,
}: {
  module: DefinitionModule;
  reponses: ReponsesQuiz;
  choisir: (questionId: string, option: number) => void;
  annuler: () => void;
  soumettre: () => void;
  enCours: boolean;
}) {
  const titre = useRef<HTMLHeadingElement>(null);
  // Sur téléphone le quiz s'ouvre au-dessus des cartes : on l'amène à l'écran.
  useEffect(() => {
    titre.current?.scrollIntoView({ block: 'start', behavior: 'smooth' });
    titre.current?.focus();
  }, [module.id]);

  return (
    <form
      class="quiz-formation"
      data-testid="quiz-formation"
      aria-labelledby="titre-quiz-formation"
      onSubmit={(e) => {
        e.preventDefault();
        soumettre();
      }}
    >
      <h3 id="titre-quiz-formation" class="quiz-titre" ref={titre} tabIndex={-1}>
        Évaluation vérifiée — {module.nom} (notée sur 20)
      </h3>
      {questionsModule(module).map((q, i) => (
        <fieldset key={q.id} class="quiz-question">
          <legend>{`Question ${i + 1}/5 — ${q.question}`}</legend>
          {q.options.map((option, position) => (
            <label key={position} class="quiz-option">
              <input
                type="radio"
                name={`${module.id}-${q.id}`}
                checked={reponses[q.id] === position}
                onChange={() => choisir(q.id, position)}
              />
              <span>{option}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div class="quiz-actions">
        <button type="button" class="tandik-btn" onClick={annuler}>
          Annuler
        </button>
        <button
          type="submit"
          class="tandik-btn primaire"
          data-testid="soumettre-quiz-formation"
          disabled={enCours}
        >
          Corriger et noter (/20)
        </button>
      </div>
    </form>
  );
}
