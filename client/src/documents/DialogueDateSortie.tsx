/**
 * Date de sortie d'un certificat que ni le dossier ni le contrat ne portent : l'utilisateur la
 * donne, l'application ne la devine pas.
 */
import { useState } from 'preact/hooks';
import { Modale } from '../commun/Modale';
import { masquerDate, verifierDate } from '../noyau/dates';
import { dateComparable } from './dossierEmploi';

/** Erreur de la saisie, ou chaîne vide quand la date peut servir. */
export function erreurDateSortie(saisie: string, debut: string): string {
  const r = verifierDate(saisie);
  if (!r.valide) return r.erreur;
  const embauche = dateComparable(debut);
  return embauche && r.iso < embauche
    ? `La date de sortie ne peut pas précéder l'embauche (${debut}).`
    : '';
}

export function DialogueDateSortie({
  nom,
  debut,
  valider,
  annuler,
}: {
  nom: string;
  debut: string;
  valider: (date: string) => void;
  annuler: () => void;
}) {
  const [saisie, setSaisie] = useState('');
  const [erreur, setErreur] = useState('');
  const envoyer = (e: Event) => {
    e.preventDefault();
    const probleme = erreurDateSortie(saisie, debut);
    setErreur(probleme);
    if (!probleme) valider(saisie.trim());
  };
  return (
    <Modale
      libelle="Date de sortie du salarié"
      testId="dialogue-date-sortie"
      classe="dialogue-date-sortie"
      fermer={annuler}
    >
      <form onSubmit={envoyer}>
        <h2 class="modale-titre">Date de sortie du salarié</h2>
        <p>
          Le dossier et les contrats de {nom || 'ce salarié'} ne disent pas quand il a quitté
          l’organisme. Indiquez la date de sortie à porter sur le certificat de travail.
        </p>
        <label class="champ-date-sortie">
          Date de sortie (JJ/MM/AAAA)
          <input
            type="text"
            inputMode="numeric"
            autoComplete="off"
            placeholder="JJ/MM/AAAA"
            value={saisie}
            data-focus-initial
            data-testid="saisie-date-sortie"
            aria-invalid={erreur !== ''}
            aria-describedby="erreur-date-sortie"
            onInput={(e) => setSaisie(masquerDate(e.currentTarget.value))}
          />
        </label>
        <p id="erreur-date-sortie" class="erreur-date-sortie" role="alert">
          {erreur}
        </p>
        <div class="modale-actions">
          <button type="button" class="tandik-btn" onClick={annuler}>
            Annuler
          </button>
          <button type="submit" class="tandik-btn primaire" data-testid="valider-date-sortie">
            Établir le certificat
          </button>
        </div>
      </form>
    </Modale>
  );
}
