/** Titre officiel demandé par l'écran de formation : certificat d'un module ou diplôme final. */
import { infosApplication } from '../noyau/infosApplication';
import { editeurTitres } from './materielEditeur';

export interface DemandeTitre {
  typeTitre: 'certificat' | 'diplome';
  apprenant: string;
  /** Certificat seulement. */
  moduleNom?: string;
  /** Certificat seulement : la meilleure note sur 20. */
  note?: number;
  dateReussite: string;
  dateDelivrance: string;
  reference: string;
}

/** Textes propres à chaque sorte de titre. */
export interface TextesTitre {
  entete: string;
  declarationPdf: string;
  declarationDialogue: string;
  secondeLigne: [string, string];
  titreDialogue: string;
  nomFichier: string;
}

export function textesTitre(d: DemandeTitre): TextesTitre {
  const { marque } = editeurTitres;
  const application = infosApplication.nom;
  if (d.typeTitre === 'certificat') {
    const note = d.note ?? 0;
    const module = d.moduleNom ?? '';
    return {
      entete: 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE',
      declarationPdf: `${marque} certifie que ${d.apprenant} a réussi le module « ${module} » de la formation officielle à l'utilisation de ${application}, avec la note vérifiée de ${note}/20 (seuil requis : 14/20).`,
      declarationDialogue: `${marque} certifie que ${d.apprenant} a réussi le module « ${module} » de ${application} avec la note vérifiée de ${note}/20.`,
      secondeLigne: ['Module validé', `${module} — Note ${note}/20`],
      titreDialogue: 'Certificat de réussite TANDIK',
      nomFichier: `Certificat-TANDIK-${d.reference}.pdf`,
    };
  }
  return {
    entete: 'DIPLÔME OFFICIEL TANDIK DE FIN DE FORMATION',
    declarationPdf: `${marque} certifie que ${d.apprenant} a suivi et réussi l'ensemble des 5 modules de la formation officielle à l'utilisation de l'application métier ${application} (v${infosApplication.version}).`,
    declarationDialogue: `${marque} certifie que ${d.apprenant} a réussi l'intégralité des 5 modules de formation à l'utilisation de ${application}.`,
    secondeLigne: ['Parcours validé', 'Intégralité des 5 modules métier'],
    titreDialogue: 'Diplôme officiel TANDIK',
    nomFichier: `Diplome-TANDIK-${d.reference}.pdf`,
  };
}
