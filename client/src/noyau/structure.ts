import { JOURS_AVANT_ECHEANCE_DEFAUT } from './joursAvantEcheance';
import { TAUX_CONGES_DEFAUT } from './soldesConges';
import { ecrireValeur, lireValeur } from './valeursCle';

/** Identité de l'organisation imprimée sur les documents. */
export interface Structure {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  /** Jours de congé acquis par mois travaillé : un réglage, non un chiffre légal. */
  tauxCongesMensuel: number;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
  /** Jours avant leur fin où le tableau de bord signale les contrats (15, 30 ou 60). */
  joursAvantEcheance: number;
}

export const CLE_STRUCTURE = 'structure';

export function structureParDefaut(): Structure {
  return {
    nomOrganisme: 'Mon Entreprise',
    niveaux: [],
    paysCode: 'CG',
    devise: 'FCFA',
    mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
    villeSignature: 'Brazzaville',
    signataireTitre: '',
    signataireNom: '',
    signataireFonction: 'Le Responsable',
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
    joursAvantEcheance: JOURS_AVANT_ECHEANCE_DEFAUT,
    tauxCongesMensuel: TAUX_CONGES_DEFAUT,
  };
}

/** Un objet stocké par une version antérieure garde ses valeurs et reçoit les champs manquants. */
export function fusionnerStructure(stockee: unknown): Structure {
  const valeurs = stockee !== null && typeof stockee === 'object' ? stockee : {};
  return { ...structureParDefaut(), ...(valeurs as Partial<Structure>) };
}

export async function lireStructure(): Promise<Structure> {
  return fusionnerStructure(await lireValeur('parametres', CLE_STRUCTURE));
}

export function enregistrerStructure(structure: Structure): Promise<void> {
  return ecrireValeur('parametres', CLE_STRUCTURE, structure);
}
