/** Boîte de dialogue de la sauvegarde chiffrée : phrase secrète, puis export ou restauration. */
import { useEffect, useRef, useState } from 'preact/hooks';
import { Modale } from '../commun/Modale';
import { BoutonTravail } from '../commun/BoutonTravail';
import { useCoquille } from '../coquille/contexteCoquille';
import { MESSAGE_SAUVEGARDE_INVALIDE } from './chiffrementSauvegarde';
import type { DemandeSauvegarde } from '../coquille/demandeSauvegarde';
import { exporterSauvegarde } from './exportSauvegarde';
import { restaurerDepuisFichier } from './restaurationFichier';

export const LONGUEUR_MIN_PHRASE = 6;
export const MESSAGE_PHRASES_DIFFERENTES =
  'Les deux saisies de la phrase secrète diffèrent : retapez-la à l’identique.';

/** Saisie, calcul de la clé (annulable), écriture de la base (qui va à son terme). */
type Etape = 'saisie' | 'calcul' | 'ecriture';

export function ModaleSauvegarde({
  demande,
  signaler,
}: {
  demande: DemandeSauvegarde;
  signaler: (message: string) => void;
}) {
  const { donnees, structure, compte, demanderSauvegarde, definirStructure, recompter } =
    useCoquille();
  // La phrase ne vit qu'ici, en mémoire, et disparaît avec la boîte.
  const [phrase, setPhrase] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [erreur, setErreur] = useState('');
  const [etape, setEtape] = useState<Etape>('saisie');
  const annulation = useRef(new AbortController());
  const exporter = demande.mode === 'export';
  const enCours = etape !== 'saisie';
  const auteur = compte.identifiant || 'proprietaire';
  const fermer = () => demanderSauvegarde(null);
  const annuler = () => {
    annulation.current.abort();
    fermer();
  };

  // Quitter la boîte, par quelque chemin que ce soit, abandonne le travail pas encore écrit.
  useEffect(() => {
    const controleur = annulation.current;
    return () => controleur.abort();
  }, []);

  const executer = async (signal: AbortSignal): Promise<string> => {
    if (demande.mode === 'export') {
      return (await exporterSauvegarde(phrase, donnees, structure, auteur, signal)).message;
    }
    const resultat = await restaurerDepuisFichier(demande.texteFichier, phrase, donnees, auteur, {
      signal,
      surEcriture: () => setEtape('ecriture'),
    });
    if (resultat.structure) definirStructure(resultat.structure);
    await recompter();
    return resultat.message;
  };

  const confirmer = async (e: Event) => {
    e.preventDefault();
    if (enCours) return;
    if (phrase.length < LONGUEUR_MIN_PHRASE) {
      setErreur('La phrase secrète doit contenir au moins 6 caractères.');
      return;
    }
    if (exporter && confirmation !== phrase) {
      setErreur(MESSAGE_PHRASES_DIFFERENTES);
      return;
    }
    setErreur('');
    setEtape('calcul');
    const signal = annulation.current.signal;
    let message: string;
    try {
      message = await executer(signal);
    } catch (err) {
      if (signal.aborted) return;
      const texte = err instanceof Error ? err.message : '';
      setErreur(texte || (exporter ? 'Échec de la sauvegarde.' : MESSAGE_SAUVEGARDE_INVALIDE));
      setEtape('saisie');
      return;
    }
    fermer();
    signaler(message);
  };

  const titre = exporter ? 'Exporter une sauvegarde chiffrée' : 'Restaurer une sauvegarde chiffrée';
  const ecriture = etape === 'ecriture';
  return (
    <Modale
      libelle="Sauvegarde chiffrée AES-256-GCM"
      testId="dialogue-sauvegarde"
      classe="modale-sauvegarde"
      fermer={ecriture ? undefined : annuler}
      fermerDehors
    >
      <form data-testid="modal-sauvegarde" onSubmit={confirmer} noValidate aria-busy={enCours}>
        <h2 class="modale-titre">{titre}</h2>
        <p class="texte-secondaire">
          Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette
          phrase secrète.
        </p>
        <div class="champ">
          <label for="input-phrase-sauvegarde">Phrase secrète *</label>
          <input
            id="input-phrase-sauvegarde"
            data-testid="input-phrase-sauvegarde"
            type="password"
            autocomplete={exporter ? 'new-password' : 'current-password'}
            placeholder="6 caractères minimum"
            aria-describedby={exporter ? 'conseil-phrase-sauvegarde' : undefined}
            data-focus-initial
            value={phrase}
            disabled={enCours}
            onInput={(e) => {
              setPhrase(e.currentTarget.value);
              setErreur('');
            }}
          />
          {exporter && (
            <p id="conseil-phrase-sauvegarde" class="texte-secondaire">
              Conseillé : 12 caractères ou plus, par exemple quelques mots. Sans cette phrase, la
              sauvegarde ne pourra jamais être restaurée.
            </p>
          )}
        </div>
        {exporter && (
          <div class="champ">
            <label for="input-phrase-sauvegarde-confirmation">Confirmer la phrase secrète *</label>
            <input
              id="input-phrase-sauvegarde-confirmation"
              data-testid="input-phrase-sauvegarde-confirmation"
              type="password"
              autocomplete="new-password"
              value={confirmation}
              disabled={enCours}
              onInput={(e) => {
                setConfirmation(e.currentTarget.value);
                setErreur('');
              }}
            />
          </div>
        )}
        <p class="message-erreur" role="alert" hidden={!erreur}>
          {erreur}
        </p>
        {enCours && (
          <p class="texte-secondaire" role="status">
            {exporter
              ? 'Chiffrement en cours…'
              : ecriture
                ? 'Restauration en cours…'
                : 'Déchiffrement en cours… « Annuler » arrête avant toute écriture.'}
          </p>
        )}
        <div class="modale-actions">
          <button type="button" class="tandik-btn" disabled={ecriture} onClick={annuler}>
            Annuler
          </button>
          <BoutonTravail
            type="submit"
            classe="primaire"
            testId="confirmer-sauvegarde"
            enCours={enCours}
          >
            {exporter ? 'Chiffrer et enregistrer' : 'Déchiffrer et restaurer'}
          </BoutonTravail>
        </div>
      </form>
    </Modale>
  );
}
