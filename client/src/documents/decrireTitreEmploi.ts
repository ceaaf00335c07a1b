/**
 * Certificat de travail (salarié parti) et attestation de travail (salarié en poste), tirés du
 * dossier et des contrats : ce qui change de l'un à l'autre est décrit comme données.
 */
import { dateDuJour } from '../noyau/dates';
import type { Structure } from '../noyau/structure';
import type { DescriptionDocument } from './descriptionDocument';
import type { DossierEmploi } from './dossierEmploi';
import type { Orientation } from './orientation';

export type NatureTitreEmploi = 'certificat' | 'attestation';

interface ModeleTitre {
  documentId: string;
  titre: string;
  actionJournal: string;
  verbe: string;
  /** Ce que dit la ligne « Date de sortie ». */
  sortie: (d: DossierEmploi) => string;
  /** Phrase d'emploi, après l'identité du salarié. */
  emploi: (d: DossierEmploi) => string;
  cloture: string[];
}

export const MODELES_TITRE: Readonly<Record<NatureTitreEmploi, ModeleTitre>> = {
  certificat: {
    documentId: 'certificat-travail-a4',
    titre: 'Certificat de travail',
    actionJournal: 'EMISSION_CERTIFICAT_TRAVAIL',
    verbe: 'certifions',
    sortie: (d) => d.sortie,
    emploi: (d) => `a été employé(e) au sein de notre organisme du ${d.debut} au ${d.sortie}`,
    cloture: [
      "L'intéressé(e) nous quitte libre de tout engagement.",
      'En foi de quoi, le présent certificat lui est délivré pour servir et valoir ce que de droit.',
    ],
  },
  attestation: {
    documentId: 'attestation-travail-a4',
    titre: 'Attestation de travail',
    actionJournal: 'EMISSION_ATTESTATION_TRAVAIL',
    verbe: 'attestons',
    sortie: () => 'En poste à ce jour',
    emploi: (d) => `est employé(e) au sein de notre organisme depuis le ${d.debut}`,
    cloture: [
      'En foi de quoi, la présente attestation lui est délivrée pour servir et valoir ce que de droit.',
    ],
  },
};

/** Certificat pour qui est parti, attestation pour qui est en poste. */
export const natureTitre = (d: DossierEmploi): NatureTitreEmploi =>
  d.parti ? 'certificat' : 'attestation';

/** Il manque la date de sortie d'un certificat : elle est demandée, jamais devinée. */
export const sortieADemander = (d: DossierEmploi): boolean =>
  natureTitre(d) === 'certificat' && d.sortie === '';

export function decrireTitreEmploi(
  d: DossierEmploi,
  structure: Structure,
  orientation: Orientation,
  maintenant: Date = new Date(),
): DescriptionDocument {
  const modele = MODELES_TITRE[natureTitre(d)];
  const v = d.valeurs;
  const employeur = structure.nomOrganisme.trim() || "l'employeur";
  const qualite = [
    v.poste && `en qualité de ${v.poste}`,
    v.categorie && `catégorie ${v.categorie}`,
    v.typeContrat && `sous contrat ${v.typeContrat}`,
  ].filter(Boolean);
  const rubriques: [string, string][] = [
    ['Nom du salarié', v.nom],
    ['Matricule', v.matricule],
    ['Poste occupé', v.poste],
    ['Catégorie professionnelle', v.categorie],
    ['Nature du contrat', v.typeContrat],
    ["Date d'embauche", d.debut],
    ['Date de sortie', modele.sortie(d)],
  ];
  return {
    titre: modele.titre,
    reference: v.matricule,
    dateDocument: dateDuJour(maintenant),
    structure,
    paragraphes: [
      `Nous soussignés, ${employeur}, ${modele.verbe} que ${v.nom || 'le salarié'}, matricule ${v.matricule}, ${modele.emploi(d)}${qualite.length > 0 ? `, ${qualite.join(', ')}` : ''}.`,
      ...modele.cloture,
    ],
    entetes: ['Rubrique', 'Information'],
    lignes: rubriques.map(([l, valeur]) => [l, valeur || '—']),
    largeursColonnes: ['38%', '62%'],
    alignements: ['left', 'left'],
    densiteTableau: 'normal',
    signable: true,
    orientation,
  };
}
