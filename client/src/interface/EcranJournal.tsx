/** Journal d'audit : 80 dernières entrées et vérification de toute la chaîne. */
import { useEffect, useState } from 'preact/hooks';
import type { EntreeJournal } from '../noyau/journal';
import type { ResultatVerification } from '../noyau/verificationJournal';
import { useCoquille } from '../coquille/contexteCoquille';
import { Icone } from '../commun/Icone';
import { libellesCibles } from './libellesCibles';
import { libelleAction, libelleCible } from './libellesJournal';

export const ENTREES_AFFICHEES = 80;

const deux = (n: number) => String(n).padStart(2, '0');

/** Instant stocké en UTC, lu à l'heure locale du poste : « 28/11/2026 11:15:30 ». */
export function horodatageLisible(horodatage: string): string {
  const instant = new Date(horodatage);
  if (Number.isNaN(instant.getTime())) return horodatage;
  const jour = `${deux(instant.getDate())}/${deux(instant.getMonth() + 1)}/${instant.getFullYear()}`;
  const heure = `${deux(instant.getHours())}:${deux(instant.getMinutes())}:${deux(instant.getSeconds())}`;
  return `${jour} ${heure}`;
}

export function texteVerification(r: ResultatVerification): string {
  if (r.intact) return `Chaîne SHA-256 intacte (${r.total} entrées).`;
  if (r.entreesAttendues === undefined) return `Anomalie détectée à l'index ${r.anomalieIndex}.`;
  const manquantes = r.entreesAttendues - r.total;
  const fin =
    manquantes === 1
      ? '1 entrée manque en fin de journal'
      : `${manquantes} entrées manquent en fin de journal`;
  return `Anomalie détectée à l'index ${r.anomalieIndex}\u00a0: ${fin} (${r.entreesAttendues} attendues).`;
}

/** Contrôle fait à l'ouverture : seules les entrées écrites depuis la dernière vérification. */
export function texteControleRapide(r: ResultatVerification): string {
  if (r.intact)
    return `Contrôle rapide des entrées récentes : chaîne intacte (${r.total} entrées).`;
  const anomalie = texteVerification(r);
  return `Contrôle rapide : ${anomalie.charAt(0).toLowerCase()}${anomalie.slice(1)} Lancez la vérification complète.`;
}

interface Progression {
  verifiees: number;
  total: number;
}

export function texteProgression(p: Progression | null): string {
  return p ? `Vérification… ${p.verifiees} / ${p.total}` : 'Lecture du journal…';
}

export function EcranJournal() {
  const { donnees } = useCoquille();
  const [entrees, setEntrees] = useState<EntreeJournal[]>([]);
  const [resultat, setResultat] = useState<ResultatVerification | null>(null);
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);
  const [progression, setProgression] = useState<Progression | null>(null);
  const [controle, setControle] = useState<ResultatVerification | null>(null);
  const [noms, setNoms] = useState<Record<string, string>>({});

  useEffect(() => {
    donnees
      .lireJournal(ENTREES_AFFICHEES)
      .then(async (lues) => {
        setEntrees(lues);
        setNoms(
          await libellesCibles(
            donnees,
            lues.map((e) => e.cible),
          ),
        );
      })
      .catch(() => setErreur('Lecture du journal impossible : la base locale n’a pas répondu.'));
    donnees
      .verifierJournal({ complete: false })
      .then(setControle)
      .catch(() => setErreur('Contrôle du journal impossible : la base locale n’a pas répondu.'));
  }, [donnees]);

  const verifier = async () => {
    setEnCours(true);
    setProgression(null);
    setErreur('');
    try {
      setResultat(
        await donnees.verifierJournal({
          complete: true,
          surProgression: (verifiees, total) => setProgression({ verifiees, total }),
        }),
      );
    } catch {
      setErreur('Vérification impossible : la base locale n’a pas répondu.');
    } finally {
      setEnCours(false);
    }
  };

  return (
    <section class="ecran tandik-card" data-testid="ecran-journal" aria-labelledby="titre-journal">
      <div class="ecran-entete">
        <h2 id="titre-journal" class="ecran-titre">
          Journal d'audit chaîné <span class="nowrap">(SHA-256)</span>
        </h2>
        <button
          type="button"
          class="tandik-btn primaire"
          data-testid="btn-verifier-journal"
          disabled={enCours}
          onClick={verifier}
        >
          <Icone nom="check" />
          Vérifier l'intégrité SHA-256
        </button>
      </div>
      {enCours && (
        <div class="progression-journal" data-testid="progression-journal" role="status">
          <progress
            max={Math.max(progression?.total ?? 1, 1)}
            value={progression?.verifiees ?? 0}
            aria-label="Vérification de la chaîne"
          />
          <span>{texteProgression(progression)}</span>
        </div>
      )}
      {!enCours && !resultat && controle && (
        <p
          class={`controle-journal ${controle.intact ? 'intact' : 'anomalie'}`}
          data-testid="controle-journal"
          role="status"
        >
          {texteControleRapide(controle)}
        </p>
      )}
      {!enCours && resultat && (
        <p
          class={`resultat-verification ${resultat.intact ? 'intact' : 'anomalie'}`}
          data-testid="resultat-journal"
          role="status"
        >
          {texteVerification(resultat)}
        </p>
      )}
      {erreur && (
        <p class="message-erreur" role="alert">
          {erreur}
        </p>
      )}
      <div class="table-defilante">
        <table class="table-journal">
          <thead>
            <tr>
              <th scope="col">Horodatage (heure locale)</th>
              <th scope="col">Utilisateur</th>
              <th scope="col">Action</th>
              <th scope="col">Cible</th>
              <th scope="col">Empreinte</th>
            </tr>
          </thead>
          <tbody>
            {entrees.map((e) => (
              <tr key={e.id}>
                <td class="col-horodatage nowrap">{horodatageLisible(e.horodatage)}</td>
                <td class="col-utilisateur">{e.utilisateur}</td>
                <td class="col-action">
                  <span class="action-journal" title={e.action}>
                    {libelleAction(e.action)}
                  </span>
                </td>
                <td class="col-cible" title={e.cible}>
                  {noms[e.cible] && <strong class="cible-nom">{noms[e.cible]}</strong>}
                  <span class="cible-technique">{libelleCible(e.cible)}</span>
                </td>
                <td class="col-empreinte">
                  <code class="empreinte">{e.hash_courant.slice(0, 12)}</code>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
    </section>
  );
}
