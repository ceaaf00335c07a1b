export interface Pays {
  code: string;
  nom: string;
  indicatif: string;
  devise: string;
  deviseAffichee: string;
}

export const listePays: readonly Pays[] = [
  { code: 'CM', nom: 'Cameroun', indicatif: '+237', devise: 'XAF', deviseAffichee: 'FCFA' },
  {
    code: 'CF',
    nom: 'République centrafricaine',
    indicatif: '+236',
    devise: 'XAF',
    deviseAffichee: 'FCFA',
  },
  {
    code: 'CG',
    nom: 'République du Congo',
    indicatif: '+242',
    devise: 'XAF',
    deviseAffichee: 'FCFA',
  },
  { code: 'GA', nom: 'Gabon', indicatif: '+241', devise: 'XAF', deviseAffichee: 'FCFA' },
  { code: 'TD', nom: 'Tchad', indicatif: '+235', devise: 'XAF', deviseAffichee: 'FCFA' },
  { code: 'BJ', nom: 'Bénin', indicatif: '+229', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'BF', nom: 'Burkina Faso', indicatif: '+226', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'CI', nom: "Côte d'Ivoire", indicatif: '+225', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'ML', nom: 'Mali', indicatif: '+223', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'NE', nom: 'Niger', indicatif: '+227', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'SN', nom: 'Sénégal', indicatif: '+221', devise: 'XOF', deviseAffichee: 'FCFA' },
  { code: 'TG', nom: 'Togo', indicatif: '+228', devise: 'XOF', deviseAffichee: 'FCFA' },
  {
    code: 'CD',
    nom: 'République démocratique du Congo',
    indicatif: '+243',
    devise: 'CDF',
    deviseAffichee: 'CDF',
  },
];

const PAYS_PAR_DEFAUT = 'CG';

/** Pays d'un code, ou la République du Congo quand le code est inconnu ou absent. */
export function paysParCode(code?: string | null): Pays {
  return (
    listePays.find((pays) => pays.code === code) ??
    (listePays.find((pays) => pays.code === PAYS_PAR_DEFAUT) as Pays)
  );
}

/** Libellé d'un choix de pays : « Gabon (+241 — FCFA) ». */
export const libellePays = (pays: Pays) =>
  `${pays.nom} (${pays.indicatif} — ${pays.deviseAffichee})`;

/** Réglages de l'organisation qui découlent du choix d'un pays. */
export function reglagesDuPays(pays: Pays): {
  paysCode: string;
  devise: string;
  mentionsDroite: string;
} {
  return {
    paysCode: pays.code,
    devise: pays.deviseAffichee,
    mentionsDroite: `${pays.nom}\nDevise : ${pays.deviseAffichee} (${pays.devise})`,
  };
}
