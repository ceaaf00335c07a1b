/** À propos : produit, version, finalité et identité de l'éditeur. */
import { infosApplication } from '../noyau/infosApplication';
import { editeur } from '../commun/editeur';
import { CachetEditeur, SignatureEditeur } from './ImagesEditeur';
import { MarqueEditeur } from '../commun/MarqueEditeur';

export function EcranAPropos() {
  return (
    <section class="ecran tandik-card" data-testid="ecran-apropos" aria-labelledby="titre-apropos">
      <div class="apropos-entete">
        <img
          class="apropos-logo"
          src="./medias/logos/logo.svg"
          alt={`Logo ${infosApplication.nom}`}
          width={58}
          height={58}
        />
        <span class="apropos-marque">
          <MarqueEditeur />
        </span>
        <div>
          <h2 id="titre-apropos" class="ecran-titre">
            À propos — {infosApplication.nom}
          </h2>
          <p class="texte-secondaire">Version publique {infosApplication.version}</p>
        </div>
      </div>
      <p class="apropos-finalite">{infosApplication.finalite}</p>
      <p class="apropos-details">
        <span>
          <strong>Version publique :</strong> {infosApplication.version}
        </span>
        <span>
          <strong>Assistance WhatsApp :</strong>{' '}
          <span class="nowrap">{editeur.whatsappSupport}</span>
        </span>
        <span>
          <strong>Portail de l'éditeur :</strong> {editeur.portail}
        </span>
      </p>
      <hr class="separateur" />
      <div class="editeur-officiel">
        <h3 class="editeur-entete">Éditeur officiel</h3>
        <p class="editeur-slogan">{editeur.slogan}</p>
        <p class="editeur-nom">{editeur.nom}</p>
        <p class="editeur-titre">{editeur.titreResponsable}</p>
        <div class="editeur-visa">
          <SignatureEditeur />
          <CachetEditeur />
        </div>
        <div class="editeur-regle" role="presentation" />
        <p class="editeur-responsable">{editeur.nomResponsable}</p>
      </div>
    </section>
  );
}
