/** Rôles et drapeaux de permission lus par le cadre, les écrans et l'hôte Wi-Fi. */

export type CodeRole = 'proprietaire' | 'gestionnaire' | 'operateur' | 'lecteur';

export interface DroitsRole {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

const DROITS: Record<CodeRole, DroitsRole> = {
  proprietaire: {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: true,
    peutGererParametres: true,
    peutVoirAudit: true,
  },
  gestionnaire: {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: true,
  },
  operateur: {
    peutEcrire: true,
    peutSupprimer: false,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: false,
  },
  lecteur: {
    peutEcrire: false,
    peutSupprimer: false,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: false,
  },
};

const LIBELLES: Record<CodeRole, string> = {
  proprietaire: 'Propriétaire',
  gestionnaire: 'Gestionnaire',
  operateur: 'Opérateur',
  lecteur: 'Lecteur',
};

// Un code inconnu ou absent ne doit jamais ouvrir plus que la consultation.
function roleConnu(role: string | undefined | null): CodeRole {
  return role === 'proprietaire' || role === 'gestionnaire' || role === 'operateur'
    ? role
    : 'lecteur';
}

export function droitsDuRole(role: string | undefined | null): DroitsRole {
  return { ...DROITS[roleConnu(role)] };
}

export function libelleRole(role: string | undefined | null): string {
  return LIBELLES[roleConnu(role)];
}
