/** Parcours de formation : progression, cartes des modules, évaluation et titres officiels. */
import { useCallback, useEffect, useState } from 'preact/hooks';
import type { DemandeTitre } from '../documents/demandeTitre';
import { DialogueTitre } from '../documents/DialogueTitre';
import { genererTitrePdf } from '../documents/titrePdf';
import { MessageInfo } from '../espace/MessageInfo';
import { useCoquille } from '../interface/contexteCoquille';
import { catalogueModules } from '../noyau/catalogueModules';
import { infosApplication } from '../noyau/infosApplication';
import { CarteModuleFormation } from './CarteModuleFormation';
import { corrigerEvaluation, type ReponsesQuiz } from './corrigerEvaluation';
import { demandeCertificat, demandeDiplome } from './demandesTitre';
import { QuizFormation } from './QuizFormation';
import { estReussi, SEUIL_REUSSITE, type ResultatFormation } from './resultatFormation';
import './formation.css';

const texteErreur = (e: unknown) => (e instanceof Error ? e.message : String(e));

export function EcranFormation() {
  const { donnees, compte, entrainer } = useCoquille();
  // Les résultats sont rangés sous le compte ; le nom n'est que celui qu'on affiche et imprime.
  const apprenant = compte.id;
  const nomApprenant = compte.nom_complet;
  const [resultats, setResultats] = useState<Record<string, ResultatFormation>>({});
  const [fichesEntrainement, setFichesEntrainement] = useState<Record<string, number>>({});
  const [message, setMessage] = useState('');
  const [quiz, setQuiz] = useState<{
    moduleId: string;
    reponses: ReponsesQuiz;
    erreur: string;
  } | null>(null);
  const [correctionEnCours, setCorrectionEnCours] = useState(false);
  const [demande, setDemande] = useState<DemandeTitre | null>(null);
  const [pdfEnCours, setPdfEnCours] = useState(false);
  const [messageTitre, setMessageTitre] = useState('');

  const charger = useCallback(async () => {
    try {
      await donnees.rattacherResultatsFormation(await donnees.lireComptes());
      const tous = await donnees.lireResultatsFormation();
      // Les résultats d'un autre apprenant du poste restent dans la base, hors de cet écran.
      setResultats(
        Object.fromEntries(
          tous.filter((r) => r.apprenant_id === apprenant).map((r) => [r.module_id, r]),
        ),
      );
      const comptes = await Promise.all(
        catalogueModules.map(async (m) => [m.id, (await donnees.lireFiches(m.table, true)).length]),
      );
      setFichesEntrainement(Object.fromEntries(comptes));
    } catch (e) {
      setMessage(`Lecture de la formation impossible : ${texteErreur(e)}`);
    }
  }, [donnees, apprenant]);

  useEffect(() => {
    void charger();
  }, [charger]);

  const reussis = catalogueModules.filter((m) => estReussi(resultats[m.id])).length;
  const moduleQuiz = quiz ? catalogueModules.find((m) => m.id === quiz.moduleId) : undefined;

  const corriger = async () => {
    if (!quiz || !moduleQuiz) return;
    const correction = corrigerEvaluation(
      moduleQuiz,
      quiz.reponses,
      apprenant,
      resultats[moduleQuiz.id],
    );
    if (!correction.complete) {
      setQuiz({ ...quiz, erreur: correction.message });
      return;
    }
    setCorrectionEnCours(true);
    try {
      await donnees.enregistrerResultatFormation(correction.resultat);
      setResultats((r) => ({ ...r, [moduleQuiz.id]: correction.resultat }));
      setMessage(correction.message);
      setQuiz(null);
    } catch (e) {
      // Le quiz reste ouvert avec ses réponses : l'apprenant peut renvoyer sans tout refaire.
      setQuiz({ ...quiz, erreur: `Enregistrement de la note impossible : ${texteErreur(e)}` });
    } finally {
      setCorrectionEnCours(false);
    }
  };

  const ouvrirTitre = (d: DemandeTitre) => {
    setMessageTitre('');
    setDemande(d);
  };

  const telecharger = async () => {
    if (!demande) return;
    setPdfEnCours(true);
    const resultat = await genererTitrePdf(demande);
    setPdfEnCours(false);
    setMessage(resultat.message);
    setMessageTitre(resultat.message);
  };

  return (
    <section
      class="ecran tandik-card ecran-formation"
      data-testid="ecran-formation"
      aria-labelledby="titre-formation"
    >
      <div class="ecran-entete">
        <h2 id="titre-formation" class="ecran-titre">
          Formation officielle — {infosApplication.nom}
        </h2>
      </div>
      <p class="texte-secondaire" data-testid="progression-formation">
        {`Apprenant : ${nomApprenant} · Progression : ${reussis} module(s) réussi(s) sur ${catalogueModules.length} (seuil de réussite : ${SEUIL_REUSSITE}/20).`}
      </p>
      <MessageInfo message={message} fermer={() => setMessage('')} testId="message-formation" />
      {quiz && moduleQuiz && (
        <QuizFormation
          module={moduleQuiz}
          reponses={quiz.reponses}
          choisir={(questionId, option) =>
            setQuiz({ ...quiz, reponses: { ...quiz.reponses, [questionId]: option } })
          }
          annuler={() => setQuiz(null)}
          soumettre={() => void corriger()}
          enCours={correctionEnCours}
          erreur={quiz.erreur}
        />
      )}
      <div class="cartes-formation">
        {catalogueModules.map((m) => {
          const resultat = resultats[m.id];
          return (
            <CarteModuleFormation
              key={m.id}
              module={m}
              resultat={resultat}
              fichesEntrainement={fichesEntrainement[m.id] ?? 0}
              entrainer={() => entrainer(m.id)}
              evaluer={() => {
                setMessage('');
                setQuiz({ moduleId: m.id, reponses: {}, erreur: '' });
              }}
              ouvrirCertificat={() =>
                resultat && ouvrirTitre(demandeCertificat(m, resultat, nomApprenant))
              }
            />
          );
        })}
        {reussis === catalogueModules.length && (
          <article class="carte-formation carte-diplome" data-testid="carte-diplome">
            <h3 class="carte-formation-nom">Diplôme officiel TANDIK de fin de formation acquis</h3>
            <p class="texte-secondaire">
              {`Tous les ${catalogueModules.length} modules ont atteint le seuil de ${SEUIL_REUSSITE}/20.`}
            </p>
            <div class="carte-formation-actions">
              <button
                type="button"
                class="tandik-btn primaire"
                data-testid="ouvrir-diplome"
                onClick={() => ouvrirTitre(demandeDiplome(nomApprenant))}
              >
                Ouvrir le diplôme officiel TANDIK
              </button>
            </div>
          </article>
        )}
      </div>
      {demande && (
        <DialogueTitre
          demande={demande}
          fermer={() => setDemande(null)}
          telecharger={() => void telecharger()}
          enCours={pdfEnCours}
          message={messageTitre}
        />
      )}
    </section>
  );
}
