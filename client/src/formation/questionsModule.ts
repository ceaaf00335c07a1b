/** Les cinq questions de l'évaluation d'un module, tirées de sa définition dans le catalogue. */
import type { DefinitionModule } from '../noyau/definitions';

export interface QuestionFormation {
  id: string;
  question: string;
  /** Dans l'ordre d'affichage, qui ne change jamais. */
  options: readonly string[];
  /** Position de la bonne réponse dans `options`. */
  bonne: number;
}

export function questionsModule(module: DefinitionModule): QuestionFormation[] {
  const champ = module.champs.find((c) => c.obligatoire) ?? module.champs[0];
  const document = module.documents[0]?.nom ?? `Document ${module.nom} A4`;
  return [
    {
      id: 'q1',
      question: `Quel objet métier principal gère le module « ${module.nom} » ?`,
      options: [module.objetCentral, 'Un compte cloud distant', "Un réglage d'imprimante système"],
      bonne: 0,
    },
    {
      id: 'q2',
      question: `Lequel de ces champs appartient au formulaire du module « ${module.nom} » ?`,
      options: ['Clé API distante', champ?.libelle ?? 'Référence', 'Mot de passe serveur'],
      bonne: 1,
    },
    {
      id: 'q3',
      question: "Quel document officiel ce module permet-il d'éditer ?",
      options: ['Aucun document', document, 'Une page web externe'],
      bonne: 1,
    },
    {
      id: 'q4',
      question: 'Où sont enregistrées vos données saisies en mode formation ?',
      options: [
        "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
        "Elles remplacent définitivement les données réelles de l'entreprise",
        'Sur un serveur externe sur Internet',
      ],
      bonne: 0,
    },
    {
      id: 'q5',
      question:
        "Comment utiliser l'application sur le terrain en cas de coupure ou de saisie papier ?",
      options: [
        'Attendre une connexion Internet obligatoire',
        "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
        'Supprimer la base locale avant chaque saisie',
      ],
      bonne: 1,
    },
  ];
}
