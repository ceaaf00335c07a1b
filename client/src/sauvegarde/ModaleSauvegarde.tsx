/** Boîte de dialogue de la sauvegarde chiffrée : phrase secrète, puis export ou restauration. */
import { useState } from 'preact/hooks';
import { Modale } from '../espace/Modale';
import { BoutonTravail } from '../interface/BoutonTravail';
import { useCoquille } from '../interface/contexteCoquille';
import { MESSAGE_SAUVEGARDE_INVALIDE } from './chiffrementSauvegarde';
import type { DemandeSauvegarde } from './demandeSauvegarde';
import { exporterSauvegarde } from './exportSauvegarde';
import { restaurerDepuisFichier } from './restaurationFichier';

export const LONGUEUR_MIN_PHRASE = 6;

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
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);
  const exporter = demande.mode === 'export';
  const fermer = () => demanderSauvegarde(null);

  const executer = async (): Promise<string> => {
    if (demande.mode === 'export') {
      return (await exporterSauvegarde(phrase, donnees, structure)).message;
    }
    const resultat = await restaurerDepuisFichier(
      demande.texteFichier,
      phrase,
      donnees,
      compte.identifiant || 'proprietaire',
    );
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
    setErreur('');
    setEnCours(true);
    let message: string;
    try {
      message = await executer();
    } catch (err) {
      setErreur(
        exporter
          ? (err instanceof Error && err.message) || 'Échec de la sauvegarde.'
          : MESSAGE_SAUVEGARDE_INVALIDE,
      );
      setEnCours(false);
      return;
    }
    fermer();
    signaler(message);
  };

  const titre = exporter ? 'Exporter une sauvegarde chiffrée' : 'Restaurer une sauvegarde chiffrée';
  return (
    <Modale
      libelle="Sauvegarde chiffrée AES-256-GCM"
      testId="dialogue-sauvegarde"
      classe="modale-sauvegarde"
      fermer={enCours ? undefined : fermer}
      fermerDehors
    >
      <form data-testid="modal-sauvegarde" onSubmit={confirmer} noValidate aria-busy={enCours}>
        <h2 class="modale-titre">{titre}</h2>
        <p class="texte-secondaire">
          Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette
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
            data-focus-initial
            value={phrase}
            disabled={enCours}
            onInput={(e) => {
              setPhrase(e.currentTarget.value);
              setErreur('');
            }}
          />
        </div>
        <p class="message-erreur" role="alert" hidden={!erreur}>
          {erreur}
        </p>
        {enCours && (
          <p class="texte-secondaire" role="status">
            {exporter ? 'Chiffrement en cours…' : 'Déchiffrement et restauration en cours…'}
          </p>
        )}
        <div class="modale-actions">
          <button type="button" class="tandik-btn" disabled={enCours} onClick={fermer}>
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
