/** Aperçu HTML d'un certificat ou du diplôme, et son téléchargement en PDF officiel. */
import { Modale } from '../commun/Modale';
import { BoutonTravail } from '../commun/BoutonTravail';
import { textesTitre, type DemandeTitre } from './demandeTitre';
import { editeurTitres as e } from './materielEditeur';
import './titre.css';

export function DialogueTitre({
  demande,
  fermer,
  telecharger,
  enCours,
  message,
}: {
  demande: DemandeTitre;
  fermer: () => void;
  telecharger: () => void;
  enCours: boolean;
  message: string;
}) {
  const textes = textesTitre(demande);
  return (
    <Modale
      libelle="Titre officiel TANDIK"
      testId="dialogue-titre"
      classe="modale-titre-officiel"
      fermer={fermer}
      fermerDehors
    >
      <div class="modale-entete">
        <h2 class="modale-titre">{textes.titreDialogue}</h2>
        <button type="button" class="tandik-btn discret" onClick={fermer}>
          Fermer
        </button>
      </div>
      <div class="miniature-titre">
        <div class="miniature-bande" />
        <div class="miniature-entete">
          <div>
            <p class="miniature-marque">{e.marque}</p>
            <p class="miniature-slogan">{e.slogan}</p>
          </div>
          <img class="miniature-logo" src={e.images.logo} alt={`Logo ${e.marque}`} />
          <div class="miniature-mentions">
            <p>
              <strong>Réf.&nbsp;:</strong>{' '}
              <span class="miniature-reference">{demande.reference}</span>
            </p>
            <p>{`Réussite : ${demande.dateReussite}`}</p>
            <p>{`Délivré le : ${demande.dateDelivrance}`}</p>
          </div>
        </div>
        <p class="miniature-intitule">{textes.entete}</p>
        <p class="miniature-apprenant">{demande.apprenant}</p>
        <p class="miniature-declaration">{textes.declarationDialogue}</p>
        <div class="miniature-signature">
          <p class="miniature-fait-a">{`Fait à ${e.villeSignature}, le ${demande.dateDelivrance}`}</p>
          <p class="miniature-pour">{`POUR ${e.marque}`}</p>
          <p class="miniature-fonction">{e.titreResponsable}</p>
          <div class="miniature-visa">
            <img class="miniature-paraphe" src={e.images.signature} alt="Signature du Manager" />
            <img class="miniature-cachet" src={e.images.cachet} alt={`Cachet ${e.marque}`} />
          </div>
          <div class="miniature-filet" role="presentation" />
          <p class="miniature-responsable">{e.nomResponsable}</p>
        </div>
      </div>
      <div class="modale-actions">
        <BoutonTravail
          classe="primaire"
          testId="telecharger-titre-pdf"
          enCours={enCours}
          onClick={telecharger}
        >
          {enCours ? 'Préparation du PDF…' : 'Télécharger en PDF officiel'}
        </BoutonTravail>
      </div>
      {message && (
        <p class="texte-secondaire" role="status">
          {message}
        </p>
      )}
    </Modale>
  );
}
