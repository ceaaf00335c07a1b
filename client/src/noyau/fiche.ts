/** Une fiche de module : valeurs métier à plat et sept champs système. */
export interface Fiche {
  id: string;
  op_uuid: string;
  version_enregistrement: number;
  cree_le: string;
  modifie_le: string;
  est_exemple?: boolean;
  est_formation: boolean;
  [cle: string]: unknown;
}

/** Exemple encore intact : toute fiche enregistrée depuis un formulaire perd ce drapeau. */
export const estExemple = (fiche: Fiche): boolean => fiche.est_exemple === true;

export const CHAMPS_SYSTEME = [
  'id',
  'op_uuid',
  'version_enregistrement',
  'cree_le',
  'modifie_le',
  'est_exemple',
  'est_formation',
] as const;
