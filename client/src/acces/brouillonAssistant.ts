/** Brouillon de l'assistant d'initialisation : tout sauf le PIN, repris champ par champ. */

export const CLE_BROUILLON = 'tandik-assistant-draft-v1';

export interface BrouillonAssistant {
  etape: 1 | 2;
  identifiant: string;
  nomOrganisme: string;
  paysCode: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export function brouillonInitial(): BrouillonAssistant {
  return {
    etape: 1,
    identifiant: 'proprietaire',
    nomOrganisme: '',
    paysCode: 'CG',
    villeSignature: 'Brazzaville',
    signataireNom: '',
    signataireFonction: 'Le Directeur',
  };
}

const CHAMPS_TEXTE = [
  'identifiant',
  'nomOrganisme',
  'paysCode',
  'villeSignature',
  'signataireNom',
  'signataireFonction',
] as const;

/** Chaque champ n'est repris que s'il a le bon type ; un brouillon illisible est ignoré. */
export function lireBrouillon(stockage: Storage | null): BrouillonAssistant {
  const brouillon = brouillonInitial();
  let lu: unknown;
  try {
    lu = JSON.parse(stockage?.getItem(CLE_BROUILLON) ?? 'null');
  } catch {
    return brouillon;
  }
  if (lu === null || typeof lu !== 'object') return brouillon;
  const valeurs = lu as Record<string, unknown>;
  if (valeurs.etape === 1 || valeurs.etape === 2) brouillon.etape = valeurs.etape;
  for (const champ of CHAMPS_TEXTE) {
    const valeur = valeurs[champ];
    if (typeof valeur === 'string') brouillon[champ] = valeur;
  }
  return brouillon;
}

export function ecrireBrouillon(stockage: Storage | null, brouillon: BrouillonAssistant): void {
  try {
    stockage?.setItem(CLE_BROUILLON, JSON.stringify(brouillon));
  } catch {
    // Stockage plein ou refusé : l'assistant fonctionne sans brouillon.
  }
}

export function effacerBrouillon(stockage: Storage | null): void {
  try {
    stockage?.removeItem(CLE_BROUILLON);
  } catch {
    // Sans effet sur la création du compte.
  }
}
