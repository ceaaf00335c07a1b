/** Ce que les titres officiels portent de l'éditeur (fictif) : marque, coordonnées et images PNG. */
import { editeur } from '../commun/editeur';
import cachet from './medias/cachet-editeur.png?inline';
import logo from './medias/logo-editeur.png?inline';
import signature from './medias/signature-responsable.png?inline';

export const editeurTitres = {
  marque: 'TANDIK',
  slogan: editeur.slogan,
  whatsapp: editeur.whatsappSupport,
  titreResponsable: 'Le Manager',
  nomResponsable: editeur.nomResponsable,
  villeSignature: 'Brazzaville',
  images: { logo, signature, cachet },
} as const;
