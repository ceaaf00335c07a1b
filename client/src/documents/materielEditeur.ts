/**
 * Ce que les titres officiels portent de l'éditeur : marque, devise et images PNG. Le numéro de
 * démonstration de l'éditeur n'y figure pas : un titre remis à un salarié ne montre pas un faux numéro.
 */
import { editeur } from '../commun/editeur';
import cachet from './medias/cachet-editeur.png?inline';
import logo from './medias/logo-editeur.png?inline';
import signature from './medias/signature-responsable.png?inline';

export const editeurTitres = {
  marque: 'TANDIK',
  slogan: editeur.slogan,
  titreResponsable: 'Le Manager',
  nomResponsable: editeur.nomResponsable,
  villeSignature: 'Brazzaville',
  images: { logo, signature, cachet },
} as const;
